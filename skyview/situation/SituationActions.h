#pragma once
// The situation's undoable actions. Each holds the state on the other side of its change and
// swaps it with the situation's on every undo and redo.

#include "astro/TTimeStep.h"
#include "skyview/undo/TToggler.h"

#include <memory>

class LStream;
class TLocation;
class TSituation;
class TSituationDocument;
class TValueList;

// A before and an after list: each toggle applies the one it holds next.
class TValueListAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("VaAc");
    // A null before-list becomes an empty one (state flag on, format version 2).
    TValueListAction(std::unique_ptr<TValueList> before, std::unique_ptr<TValueList> after,
                     TSituation& situation, const LString& undoText, const LString& redoText,
                     bool alreadyDone);
    ~TValueListAction() override;
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TSituation& mSituation;
    std::unique_ptr<TValueList> mOtherValues;
    std::unique_ptr<TValueList> mNextValues;
};

// A snapshot of the whole document (stream version 33).
class TUberAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("UBER");
    TUberAction(std::unique_ptr<LStream> snapshot, TSituationDocument& document,
                const LString& undoText, const LString& redoText, bool alreadyDone);
    ~TUberAction() override;
    OSType GetKind() const override { return kKind; }
    // When reading the snapshot fails, the state written just before is read back, so that the
    // document is as it was, and the error passes on.
    void Toggle() override;

private:
    TSituationDocument& mDocument;
    std::unique_ptr<LStream> mState;
};

// A snapshot of every layer's options.
class TOptionsAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("SETT");
    TOptionsAction(std::unique_ptr<LStream> snapshot, TSituation& situation, int16_t listId,
                   int16_t item, bool alreadyDone);
    ~TOptionsAction() override;
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TSituation& mSituation;
    std::unique_ptr<LStream> mState;
};

class TLocationAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("LOCA");
    // Takes over one reference of the location.
    TLocationAction(TSituation& situation, TLocation* location, int16_t listId, int16_t item,
                    bool alreadyDone);
    ~TLocationAction() override;
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TSituation& mSituation;
    TLocation* mLocation;
};

class TTimeStepAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("TSTE");
    TTimeStepAction(TSituation& situation, const TTimeStep& step, int16_t listId, int16_t item,
                    bool alreadyDone);
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TSituation& mSituation;
    TTimeStep mTimeStep;
};

class TTimeAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("TIME");
    TTimeAction(TSituation& situation, double julianDate, int16_t listId, int16_t item,
                bool alreadyDone);
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TSituation& mSituation;
    double mJulianDate;
};
