#pragma once
// One distant light-pollution source in the light-pollution panel's list: its switch in the
// check-box column 'OnOf' (switched at once, no fade), its name in 'Name', nothing in 'LPin'.
// A double click opens the source in its dialog; a delete request asks the user and removes the
// source from the background's list. Selecting and deselecting enable the remove button (21411).

#include "ui/databrowser/TDataBrowserItem.h"

class TDistantLightPollutionSource;

constexpr uint32_t kSourceOnColumn = 0x4F6E4F66;   // 'OnOf'
constexpr uint32_t kSourceNameColumn = 0x4E616D65; // 'Name'
constexpr uint32_t kSourceInfoColumn = 0x4C50696E; // 'LPin'

class TDistantLightPollutionSourceItem : public TDataBrowserItem
{
public:
    explicit TDistantLightPollutionSourceItem(TDistantLightPollutionSource* source);

    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioTextRect, int16_t& ioJustification) override;
    bool GetCellCheck(uint32_t columnId) const override;
    void SetCellCheck(uint32_t columnId, bool on) override;
    void Notify(int32_t code) override;

    // The shown source while the background's list still holds it, else null.
    TDistantLightPollutionSource* GetSource() const;
    // Enables the remove button of the row's panel while its browser has a selected row.
    void UpdatePanelButtons();

private:
    void OpenDialog();
    void AskToRemove();

    TDistantLightPollutionSource* mSource; // not owned; checked against the list before use
    uint64_t mSourceSerial;
};
