#pragma once
// The one-line reports of damaged star catalogue files (standard error unless a sink is set).

#include <functional>
#include <string>

void StarCatalogueLog(const std::string& line);
// Null restores standard error.
void SetStarCatalogueLogSink(std::function<void(const std::string&)> sink);
