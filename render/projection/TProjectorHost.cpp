// The default answers of the projector's host: identity frames, no location.

#include "render/projection/TProjectorHost.h"

#include "math/TCartesian.h"
#include "math/TMatrix.h"

void TProjectorHost::GetFrameMatrix(int32_t /*kind*/, TMatrix& outMatrix)
{
    outMatrix = kIdentityMatrix;
}

void TProjectorHost::ToFrame(int32_t kind, const TCartesian& in, TCartesian& out)
{
    TMatrix matrix;
    GetFrameMatrix(kind, matrix);
    out.SetInverseRotated(matrix, in);
}

void TProjectorHost::FromFrame(int32_t kind, const TCartesian& in, TCartesian& out)
{
    TMatrix matrix;
    GetFrameMatrix(kind, matrix);
    out.SetRotated(matrix, in);
}

void TProjectorHost::ConvertVector(int32_t fromKind, int32_t toKind, const TCartesian& in,
                                   TCartesian& out)
{
    TCartesian base;
    FromFrame(fromKind, in, base);
    ToFrame(toKind, base, out);
}

TProjectorHost& TProjectorHost::GetDefault()
{
    static TProjectorHost sDefaultHost;
    return sDefaultHost;
}
