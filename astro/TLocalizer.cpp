// The frame converter: matrix rebuilds, orientation changes and messages.

#include "astro/TLocalizer.h"

#include "astro/LocalizerSituation.h"
#include "astro/TTime.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "math/TQuaternion.h"
#include "foundation/valuelist/TValueList.h"

namespace {

constexpr int16_t kOrientationKeyListId = 10087;
constexpr int16_t kOrientationKeyItem = 1;
constexpr int16_t kOrientationUndoListId = 11000;
constexpr int16_t kOrientationUndoItem = 74;

// The nearest exact rotation (through the quaternion) of a matrix whose columns are orthogonal
// only to a few digits.
TMatrix ExactRotation(const TMatrix& matrix)
{
    TCartesian axis;
    const double angle = TQuaternion(matrix).GetAxisAngle(axis);
    return TMatrix(axis, angle);
}

// The galactic constant's digits leave it orthogonal to about 1e-8 only; the converter uses
// its exact rotation so that conversions keep lengths and round trips close to 1e-15.
const TMatrix& GalacticRotation()
{
    static const TMatrix sMatrix = ExactRotation(kGalacticMatrix);
    return sMatrix;
}

TMatrix BuildSupergalacticMatrix()
{
    auto direction = [](double raDegrees, double decDegrees) {
        return TCartesian(
            TPolar(raDegrees * nc::kRadiansPerDegree, decDegrees * nc::kRadiansPerDegree, 1.0));
    };
    const TMatrix columns(direction(42.31001439, 59.52827589), direction(186.08260619, 25.39052861),
                          direction(283.75418652, 15.70894274));
    // The given axes are orthogonal only to about 1e-6; through the quaternion the matrix
    // becomes an exact rotation.
    return ExactRotation(columns);
}

const TMatrix& SupergalacticMatrix()
{
    static const TMatrix sMatrix = BuildSupergalacticMatrix();
    return sMatrix;
}

TMatrix Transposed(const TMatrix& m)
{
    TMatrix t;
    t.SetTranspose(m);
    return t;
}

} // namespace

void GetSupergalacticMatrix(TMatrix& out)
{
    out = SupergalacticMatrix();
}

TLocalizer::TLocalizer(TLocalizerSituation* situation) : mSituation(situation)
{
    if (mSituation != nullptr)
        mOrientationMode = mSituation->GetOrientationPreference();
    mChangeCount = 0;
    Invalidate();
    if (mSituation != nullptr)
        mSituation->GetBroadcaster().AddListener(this);
    SupergalacticMatrix();
    GalacticRotation();
}

TLocalizer::~TLocalizer() = default;

void TLocalizer::ConvertVectors(int32_t fromFrame, int32_t toFrame, const TCartesian* in,
                                TCartesian* out, int32_t count)
{
    if (!IsValidFrame(fromFrame) || !IsValidFrame(toFrame) || in == nullptr || out == nullptr)
        return;
    if (mDirty)
        Recompute();
    const TMatrix combined(Transposed(mMatrices[toFrame]), mMatrices[fromFrame]);
    for (int32_t i = 0; i < count; ++i)
        out[i].SetRotated(combined, in[i]);
}

void TLocalizer::EclipticToEquatorialOfDate(TCartesian& v)
{
    if (mSituation == nullptr)
        return;
    TMatrix ecliptic;
    mSituation->GetTime().GetEclipticMatrix(ecliptic);
    v.SetRotated(ecliptic, v);
}

void TLocalizer::EquatorialOfDateToEcliptic(TCartesian& v)
{
    if (mSituation == nullptr)
        return;
    TMatrix ecliptic;
    mSituation->GetTime().GetEclipticMatrix(ecliptic);
    v.SetInverseRotated(ecliptic, v);
}

void TLocalizer::GetFrameMatrix(int32_t frame, TMatrix& out)
{
    if (!IsValidFrame(frame))
        return;
    if (mDirty)
        Recompute();
    out = mMatrices[frame];
}

int32_t TLocalizer::GetOrientationFrame()
{
    switch (mOrientationMode) {
    case cmd_OrientEquatorial:
        return kFrameOfDate;
    case cmd_OrientEcliptic:
        return kFrameEcliptic;
    case cmd_OrientGalactic:
        return kFrameGalactic;
    case cmd_OrientSupergalactic:
        return kFrameSupergalactic;
    case cmd_OrientLocal:
        return kFrameLocal;
    default:
        mOrientationMode = cmd_OrientLocal;
        return kFrameLocal;
    }
}

void TLocalizer::SetOrientationMode(int32_t mode)
{
    if (mode == mOrientationMode)
        return;
    BroadcastMessage(msg_OrientationChanging);
    mOrientationMode = mode;
    Invalidate();
    BroadcastMessage(msg_OrientationChanged);
    if (mode != cmd_OrientLocal && mSituation != nullptr)
        mSituation->SetHorizonEditMode(false);
}

void TLocalizer::Invalidate()
{
    ++mChangeCount;
    mDirty = true;
    BroadcastMessage(msg_FramesInvalidated);
}

bool TLocalizer::IsNotInSpaceView() const
{
    return mSituation == nullptr || !mSituation->IsInSpaceView();
}

void TLocalizer::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    if (code == msg_LocationChanged || code == msg_TimeChanging)
        Invalidate();
    else if (IsValidMode(code) && mSituation != nullptr) {
        // One undoable change; the mode itself changes when the situation applies the values.
        auto values = std::make_unique<TValueList>(true, 2);
        values->SetLongRes(kOrientationKeyListId, kOrientationKeyItem, code, false);
        mSituation->ApplyValuesUndoable(std::move(values), kOrientationUndoListId,
                                        kOrientationUndoItem);
    }
}

void TLocalizer::Recompute()
{
    if (!IsValidMode(mOrientationMode))
        mOrientationMode = cmd_OrientLocal;

    TMatrix local;    // L: J2000 to the local horizon
    TMatrix toJ2000;  // P: of date to J2000
    TMatrix ecliptic; // E: ecliptic of date to of date
    if (mSituation != nullptr) {
        mSituation->GetOrientationMatrix(local);
        TTime& time = mSituation->GetTime();
        time.GetPrecessionMatrix(toJ2000, true);
        time.GetEclipticMatrix(ecliptic);
    }
    const TMatrix& galactic = GalacticRotation();
    const TMatrix& supergalactic = SupergalacticMatrix();

    // J2000 into the base frame first, then every other frame through it.
    TMatrix j2000;
    int32_t baseFrame = kFrameLocal;
    switch (mOrientationMode) {
    case cmd_OrientEquatorial:
        j2000 = Transposed(toJ2000);
        baseFrame = kFrameOfDate;
        break;
    case cmd_OrientEcliptic:
        j2000 = TMatrix(Transposed(ecliptic), Transposed(toJ2000));
        baseFrame = kFrameEcliptic;
        break;
    case cmd_OrientGalactic:
        j2000 = Transposed(galactic);
        baseFrame = kFrameGalactic;
        break;
    case cmd_OrientSupergalactic:
        j2000 = Transposed(supergalactic);
        baseFrame = kFrameSupergalactic;
        break;
    default:
        j2000 = local;
        break;
    }
    mMatrices[kFrameJ2000] = j2000;
    mMatrices[kFrameLocal] = TMatrix(j2000, Transposed(local));
    mMatrices[kFrameOfDate] = TMatrix(j2000, toJ2000);
    mMatrices[kFrameEcliptic] = TMatrix(mMatrices[kFrameOfDate], ecliptic);
    mMatrices[kFrameGalactic] = TMatrix(j2000, galactic);
    mMatrices[kFrameSupergalactic] = TMatrix(j2000, supergalactic);
    mMatrices[kFrameBase] = kIdentityMatrix;
    mMatrices[baseFrame] = kIdentityMatrix;

    // Fresh before anyone hears of it, so a listener that converts does not rebuild again.
    mDirty = false;
    BroadcastMessage(msg_FramesRebuilt);
}
