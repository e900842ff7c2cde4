#pragma once
// The sines and cosines of the program-wide sky grid of 72 columns by 36 rows, in unit values,
// that the chunked catalogues' grids share.

struct TChunkGridTables;

// Makes the tables once; a second call keeps them.
void FillChunkerTrigTables();
// The tables (null before FillChunkerTrigTables).
const TChunkGridTables* ChunkerTrigTables();
