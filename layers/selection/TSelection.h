#pragma once
// The least form of a selectable sky object that the sky view keeps in its selection lists:
// identity (class id, equality, names, catalogue index and source layer), position, size and
// brightness, its record forms, the lock, centring and held flags, and the fading switch that the
// selection fade agents animate. It is a broadcaster and sends message 10400 from its destructor.
// The concrete kinds (stars, bodies, deep-sky objects ...) come with the selections library; until
// then the record readers are factories that answer null.

#include "layers/agents/TFadingBoolean.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>
#include <string>

class LayerScene;
class LStream;
class TValueList;
struct FPoint;
struct TCartesian;
struct TPolar;

class TSelection : public LBroadcaster
{
public:
    TSelection() = default;
    // A selection with its base values: a type code, a value (the catalogue selections keep the
    // id of the layer handler whose objects they stand for) and an identifier.
    TSelection(int16_t typeCode, int32_t value, int32_t identifier);
    TSelection(const TSelection& other);
    TSelection& operator=(const TSelection&) = delete;
    ~TSelection() override;

    // A copy of the same kind, or null when one cannot be made.
    virtual TSelection* Clone() const = 0;
    // Whether the other names the same sky object.
    virtual bool IsEqual(const TSelection& other) const = 0;
    // Whether the object can be selected (a record may name nothing selectable).
    virtual bool IsObject() const { return true; }
    virtual bool IsSolarSystemBody() const { return false; }
    virtual OSType GetClassID() const = 0;
    virtual std::string GetName() const = 0;
    // The display name in the language in use (the context is the situation, or null).
    virtual std::string GetTranslatedName(const void* context) const { (void)context; return GetName(); }
    virtual int32_t GetCatalogueIndex() const { return 0; }
    virtual int32_t GetSourceLayerID() const { return 0; }
    // The position in AU (the heliocentric frame of the universe); false when it has none.
    virtual bool Get3DPosition(TCartesian& outPosition) const;
    // The direction in a frame of the situation (context); false when it has none.
    virtual bool GetPosition(int16_t frame, TPolar& outPosition, const void* context) const;
    // Radians.
    virtual double GetAngularSize() const { return 0.0; }
    // The angular width and height (radians) to show the object with; both the angular size
    // unless the kind knows better.
    virtual void GetAngularWidthAndHeight(double& outWidth, double& outHeight) const
    {
        outWidth = outHeight = GetAngularSize();
    }
    virtual double GetMagnitude() const { return 99.0; }
    // The unit direction in the J2000 equatorial frame; false when the object has none.
    virtual bool GetNativePosition(TCartesian& outDirection) const;
    // The window point of the native direction through the scene's projector and the object's
    // size in pixels (its angular size at the projector's scale); true when the point lies in the
    // scene's view. Nothing is written to the point when the scene cannot project the object.
    virtual bool GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const;

    // Writes the object as record n of a value list, and its stream form (without class id).
    virtual void WriteValueList(TValueList& list, int32_t record) const;
    virtual void WriteStream(LStream& stream) const;

    // Adds the object's selected-object label to the scene; nothing in the base.
    virtual void AddSelectedLabel(void* scene, uint32_t colour) { (void)scene; (void)colour; }

    int16_t GetTypeCode() const { return mTypeCode; }
    int32_t GetValue() const { return mValue; }
    int32_t GetIdentifier() const { return mIdentifier; }

    bool IsLocked() const { return mLocked; }
    void SetLocked(bool on) { mLocked = on; }
    bool IsCentring() const { return mCentring; }
    void SetCentring(bool on) { mCentring = on; }
    bool GetThirdFlag() const { return mThirdFlag; }
    void SetThirdFlag(bool on) { mThirdFlag = on; }
    bool IsHeld() const { return mHeld; }
    void SetHeld(bool on) { mHeld = on; }

    TFadingBoolean& GetFade() { return mFade; }
    const TFadingBoolean& GetFade() const { return mFade; }

protected:
    void SetValue(int32_t value) { mValue = value; }

private:
    int16_t mTypeCode = 0;
    int32_t mValue = 0;
    int32_t mIdentifier = 0;
    TFadingBoolean mFade;
    bool mLocked = false;
    bool mCentring = false;
    bool mThirdFlag = false;
    bool mHeld = false;
};

// Makes record n of a value list, or the object of a stream with the class id just read; null
// when nothing can be made (the situation skips such records). The selections library installs
// the real makers; until then both answer null.
using SelectionFromValueList = TSelection* (*)(const TValueList& list, int32_t record);
using SelectionFromStream = TSelection* (*)(OSType classID, LStream& stream);
void SetSelectionFactories(SelectionFromValueList fromList, SelectionFromStream fromStream);
// True once a maker is installed (the program's wiring report).
bool HasSelectionFactories();
TSelection* CreateSelectionFromValueList(const TValueList& list, int32_t record);
TSelection* CreateSelectionFromStream(OSType classID, LStream& stream);
