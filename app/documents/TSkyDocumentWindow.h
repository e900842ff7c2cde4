#pragma once
// A document's side of its sky window: the window's content rectangle, its mode, its title and
// bringing it to the front.

#include "app/documents/DocumentNeighbours.h"

class TSkyWindow;

class TSkyDocumentWindow : public TDocumentWindow {
public:
    explicit TSkyDocumentWindow(TSkyWindow& window) : mWindow(window) {}

    void GetContentRect(int16_t& outTop, int16_t& outLeft, int16_t& outBottom, int16_t& outRight) const override;
    bool IsZoomedOrNotWindowed() const override;
    void SetContentBounds(int16_t top, int16_t left, int16_t bottom, int16_t right) override;
    void SetTitle(const std::string& title) override;
    void Select() override;
    void Refresh() override;

private:
    TSkyWindow& mWindow;
};
