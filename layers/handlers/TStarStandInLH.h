#pragma once
// The stars' handler until its subsystem is built: it keeps each star catalogue file with its
// meta-chunked header (the guide-star catalogue's and the bright-star catalogue's own headers
// begin with it), and the catalogues kept as chunk folders as their descriptions give them.

#include "layers/catalogue/ChunkedHeader.h"
#include "layers/catalogue/MetaChunkedHeader.h"
#include "layers/handlers/TStandInLH.h"

#include <memory>
#include <string>
#include <vector>

class TStarStandInLH : public TStandInLH {
public:
    static constexpr int32_t kID = 9000;
    struct Catalogue {
        uint8_t kind;
        int64_t length;
        MetaChunkedHeader header;
        std::unique_ptr<LStream> stream;
        std::string path; // of the file, for its mapping
    };
    struct FolderCatalogue {
        std::string subFolder; // of the data folder
        std::string name;      // names its chunk folder and begins every chunk file name
        ChunkedHeader header;
        bool cached;           // its chunk files may be cleared with the cache
    };
    TStarStandInLH() : TStandInLH(kID, kID, "Stars") {}
    // True when a guide-star catalogue of this length (to within one byte) is held already.
    bool HoldsGuideCatalogueOfLength(int64_t length) const
    {
        for (const Catalogue& c : mCatalogues)
            if (c.kind == 7 && c.length - length < 2 && length - c.length < 2)
                return true;
        return false;
    }
    // The stars' own handler takes the catalogues it can draw; the rest are kept.
    virtual void AddCatalogue(Catalogue catalogue) { mCatalogues.push_back(std::move(catalogue)); }
    int32_t CountCatalogues() const { return int32_t(mCatalogues.size()); }
    void AddFolderCatalogue(FolderCatalogue catalogue) { mFolderCatalogues.push_back(std::move(catalogue)); }
    const std::vector<FolderCatalogue>& GetFolderCatalogues() const { return mFolderCatalogues; }

private:
    std::vector<Catalogue> mCatalogues;
    std::vector<FolderCatalogue> mFolderCatalogues;
};
