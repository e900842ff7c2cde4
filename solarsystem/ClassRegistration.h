#pragma once
// The solar system's classes in the class registry: the five option sets of the solar-system
// layer, so that option lists of documents and default-option files read them back, and the
// planet selection ('PSel') of documents, histories and observing lists.

void RegisterSolarSystemClasses();
