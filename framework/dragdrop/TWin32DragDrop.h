#pragma once
// A window's drop target: made the first time one of its panes asks for drops, it hands the
// drag to the window's drop areas (the program's private format, or files from other programs).

#include "platform/win32/WinOle.h"

class LWindow;

class TWin32DragDrop final : public IDropTarget {
public:
    explicit TWin32DragDrop(LWindow* window);
    ~TWin32DragDrop();
    TWin32DragDrop(const TWin32DragDrop&) = delete;
    TWin32DragDrop& operator=(const TWin32DragDrop&) = delete;

    HRESULT QueryInterface(REFIID iid, void** outObject) override;
    ULONG AddRef() override { return ++mReferences; }
    ULONG Release() override { return --mReferences; }
    HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* ioEffect) override;
    HRESULT DragOver(DWORD keys, POINTL point, DWORD* ioEffect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* ioEffect) override;

private:
    void ForgetData();

    ULONG mReferences = 1;
    IDataObject* mData = nullptr; // one reference held while tracked
    LWindow* mWindow;             // the owner
};
