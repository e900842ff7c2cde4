#include "skyview/situation/SituationActions.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/options/UOptions.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

namespace {
constexpr int32_t kSnapshotVersion = 33;

void Rewind(LStream& stream)
{
    stream.SetMarker(0, streamFrom_Start);
}
} // namespace

TValueListAction::TValueListAction(std::unique_ptr<TValueList> before,
                                   std::unique_ptr<TValueList> after, TSituation& situation,
                                   const LString& undoText, const LString& redoText,
                                   bool alreadyDone)
    : TToggler(redoText, undoText, alreadyDone), mSituation(situation),
      mOtherValues(std::move(after)), mNextValues(std::move(before))
{
    if (!mNextValues)
        mNextValues = std::make_unique<TValueList>(true, 2);
    if (!mOtherValues)
        mOtherValues = std::make_unique<TValueList>(true, 2);
}

TValueListAction::~TValueListAction() = default;

void TValueListAction::Toggle()
{
    mNextValues->mState = false;
    mSituation.ApplyValues(mNextValues, true, false, false);
    std::swap(mNextValues, mOtherValues);
}

TUberAction::TUberAction(std::unique_ptr<LStream> snapshot, TSituationDocument& document,
                         const LString& undoText, const LString& redoText, bool alreadyDone)
    : TToggler(redoText, undoText, alreadyDone), mDocument(document), mState(std::move(snapshot))
{
    if (mState)
        Rewind(*mState);
}

TUberAction::~TUberAction() = default;

void TUberAction::Toggle()
{
    auto present = std::make_unique<TFastHandleStream>(2000);
    mDocument.WriteStream(*present, kSnapshotVersion);
    Rewind(*present);
    if (mState) {
        Rewind(*mState);
        try {
            mDocument.ReadStateStream(*mState, kSnapshotVersion);
        } catch (...) {
            // Half read: put the document back as it was before this toggle.
            Rewind(*present);
            mDocument.ReadStateStream(*present, kSnapshotVersion);
            throw;
        }
    }
    SituationServices& services = GetSituationServices();
    if (services.hasDomeNetworking && services.hasDomeNetworking())
        mDocument.SendStateToDome();
    mState = std::move(present);
}

TOptionsAction::TOptionsAction(std::unique_ptr<LStream> snapshot, TSituation& situation,
                               int16_t listId, int16_t item, bool alreadyDone)
    : TToggler(listId, item, alreadyDone), mSituation(situation), mState(std::move(snapshot))
{
    if (mState)
        Rewind(*mState);
}

TOptionsAction::~TOptionsAction() = default;

void TOptionsAction::Toggle()
{
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr || !mState)
        return;
    manager->StoreSituationAsDefaults(&mSituation);
    auto present = std::make_unique<TFastHandleStream>(1000);
    manager->WriteDefaultsToStream(*present, kSnapshotVersion);
    Rewind(*present);
    Rewind(*mState);
    manager->ReadDefaultsFromStream(*mState, kSnapshotVersion);
    manager->ApplyDefaultsToSituation(&mSituation, true);
    mState = std::move(present);
}

TLocationAction::TLocationAction(TSituation& situation, TLocation* location, int16_t listId,
                                 int16_t item, bool alreadyDone)
    : TToggler(listId, item, alreadyDone), mSituation(situation), mLocation(location)
{
}

TLocationAction::~TLocationAction()
{
    if (mLocation != nullptr)
        mLocation->Release();
}

void TLocationAction::Toggle()
{
    TLocation* current = mSituation.GetLocation();
    TLocation* copy = current != nullptr ? current->Clone() : nullptr;
    TLocation* held = mLocation;
    mLocation = copy;
    mSituation.SetLocation(held, false, false);
}

TTimeStepAction::TTimeStepAction(TSituation& situation, const TTimeStep& step, int16_t listId,
                                 int16_t item, bool alreadyDone)
    : TToggler(listId, item, alreadyDone), mSituation(situation), mTimeStep(step)
{
}

void TTimeStepAction::Toggle()
{
    TTimeStep present = mSituation.GetCurrentTime().GetTimeStep();
    mSituation.GetCurrentTime().SetTimeStep(mTimeStep);
    mTimeStep = present;
}

TTimeAction::TTimeAction(TSituation& situation, double julianDate, int16_t listId, int16_t item,
                         bool alreadyDone)
    : TToggler(listId, item, alreadyDone), mSituation(situation), mJulianDate(julianDate)
{
}

void TTimeAction::Toggle()
{
    const double present = mSituation.GetCurrentTime().GetJulianDate();
    mSituation.GetCurrentTime().SetJulianDate(mJulianDate);
    mJulianDate = present;
}
