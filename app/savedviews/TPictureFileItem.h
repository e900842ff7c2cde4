#pragma once
// A file row that shows a picture file as its picture with the file's name under it (the
// observing log's attachment list makes them): the picture fitted to the row's width and to 190
// pixels for picture and name together, so that a row is at most 194 pixels high.

#include "app/savedviews/GoRows.h"
#include "platform/quicktime/draw/QDDrawing.h"

class TPictureFileItem : public TFileItem {
public:
    static constexpr int16_t kNameAndPictureLimit = 190;

    // Reads the file as a picture (none when no importer takes it).
    explicit TPictureFileItem(const FSSpec& file);
    // Takes the picture (may be null); for rows whose picture was read elsewhere.
    TPictureFileItem(const FSSpec& file, PicHandle picture);
    ~TPictureFileItem() override;

    // The size at which the picture fits the box with its proportions kept. False, the outputs
    // unchanged, without a picture, for a picture whose frame is 0 or less wide or high, and for
    // a box without room (a limit of 0 or less).
    bool FitPictureSize(int16_t maxWidth, int16_t maxHeight, int16_t& outWidth, int16_t& outHeight) const;
    int16_t GetRowHeight(const TRect16& frame) const override;
    // The whole row: the name at the bottom, the picture fitted and centred above it.
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    // Where the picture is drawn in the row's rectangle; false when it draws none.
    bool GetPictureRect(const TRect16& rect, TRect16& outRect) const;

    bool HasPicture() const { return mPicture != nullptr; }
    int16_t GetPictureWidth() const { return mWidth; }
    int16_t GetPictureHeight() const { return mHeight; }

private:
    int16_t NameHeight(int16_t width) const;
    TRect16 ContentBox(const TRect16& rect) const;
    void TakePicture(PicHandle picture);

    PicHandle mPicture = nullptr; // owned
    int16_t mWidth = 0;
    int16_t mHeight = 0;
};
