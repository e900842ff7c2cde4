// Rectangle helpers of the window layer; right and bottom edges lie outside.

#include "platform/win32/WinUser.h"

#include <algorithm>

BOOL SetRect(RECT* outRect, int left, int top, int right, int bottom)
{
    if (outRect == nullptr)
        return FALSE;
    *outRect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* outRect)
{
    return SetRect(outRect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* outRect, const RECT* source)
{
    if (outRect == nullptr || source == nullptr)
        return FALSE;
    *outRect = *source;
    return TRUE;
}

BOOL InsetRect(RECT* ioRect, int dx, int dy)
{
    if (ioRect == nullptr)
        return FALSE;
    ioRect->left += dx;
    ioRect->top += dy;
    ioRect->right -= dx;
    ioRect->bottom -= dy;
    return TRUE;
}

BOOL OffsetRect(RECT* ioRect, int dx, int dy)
{
    if (ioRect == nullptr)
        return FALSE;
    ioRect->left += dx;
    ioRect->right += dx;
    ioRect->top += dy;
    ioRect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (a == nullptr || b == nullptr)
        return FALSE;
    return (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (rect == nullptr)
        return FALSE;
    return (point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom) ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* outRect, const RECT* a, const RECT* b)
{
    if (outRect == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *outRect = RECT{};
        return FALSE;
    }
    *outRect = r;
    return TRUE;
}

BOOL UnionRect(RECT* outRect, const RECT* a, const RECT* b)
{
    if (outRect == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        *outRect = RECT{};
        return FALSE;
    }
    if (IsRectEmpty(a)) {
        *outRect = *b;
        return TRUE;
    }
    if (IsRectEmpty(b)) {
        *outRect = *a;
        return TRUE;
    }
    *outRect = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}
