#pragma once
// A chunked star catalogue whose chunks are separate files in a folder of their own, the chunk
// folder, named after the catalogue: chunk (column, row) is "<name>_<column>_<row>.dat", and an
// empty grid marker "0<name>_<columns>_<rows>.totals" says which grid the files belong to. The
// chunk files of a catalogue marked as a cache can be cleared by the user.
//
// This part holds the chunk folder: its place, the names of the files the item makes, the grid
// marker and the clearing of the cache. The walk over the chunks belongs to the concrete
// catalogue (the class stays abstract).

#include "layers/catalogue/TChunkedDI.h"

#include <string>

class TFileChunkedDI : public TChunkedDI {
public:
    // The chunk folder (a path, with or without its trailing separator) is made when missing; a
    // missing grid marker for this grid first clears the catalogue's files from the folder (the
    // cache flag aside), then the marker is made empty. A folder that cannot be made leaves every
    // chunk missing; nothing is reported.
    TFileChunkedDI(const std::string& chunkFolder, const std::string& catalogueName, const ChunkedHeader& header,
        bool isCache);
    ~TFileChunkedDI() override;

    const std::string& GetChunkFolder() const { return mChunkFolder; }
    const std::string& GetCatalogueName() const { return mCatalogueName; }
    bool IsCache() const { return mIsCache; }

    // "<name>_<column mod columns>_<row>.dat", numbers in plain decimal.
    std::string GetChunkFileName(int32_t column, int32_t row) const;
    std::string GetChunkFilePath(int32_t column, int32_t row) const;
    std::string GetGridMarkerName() const;

    // Whether a name is one this item makes for its chunk files: the catalogue name, "_", a
    // column below the column count, "_", a row below the row count, ".dat", numbers in plain
    // decimal without leading zeros.
    bool IsChunkFileName(const std::string& name) const;

    // Deletes the chunk files of a catalogue marked as a cache (nothing otherwise): only regular
    // files of the chunk folder itself whose names are exactly this item's chunk file names.
    // Symbolic links are left alone (neither the link nor its target goes), sub-folders are not
    // entered, other files stay, and a file that cannot be deleted is skipped. Chunks already in memory stay drawn. Gives the number of files deleted.
    int32_t DeleteCacheFiles();

private:
    int32_t DeleteChunkFilesOfFolder();

    std::string mChunkFolder; // ends in the separator
    std::string mCatalogueName;
    bool mIsCache = false;
};
