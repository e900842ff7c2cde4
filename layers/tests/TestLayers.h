#pragma once
// Small concrete layers, handlers and options kinds for the tests: each options kind has a class
// id of its own, bound to one handler id, and can be made from a stream through the registry.

#include "foundation/strings/LString.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/TMagnitudeOptions.h"
#include "layers/options/TOptions.h"

#include <map>
#include <cstdint>
#include <vector>
#include <string>

namespace layer_test {

// The handler id and name of each test class id, as a class's stream reader would know them.
inline std::map<FourCharCode, std::pair<int32_t, std::string>>& KindIdentities()
{
    static std::map<FourCharCode, std::pair<int32_t, std::string>> identities;
    return identities;
}

template <typename Base> class KindOptions : public Base
{
public:
    KindOptions(FourCharCode classID, int32_t handlerID, int32_t menuGroup, const char* name)
        : Base(menuGroup), mClassID(classID)
    {
        Base::SetNameAndNumber(handlerID, LStr255(name));
        KindIdentities()[classID] = {handlerID, name};
    }
    // The registry's form: the identity comes with the class id, as a reader sets it.
    KindOptions(LStream* stream, FourCharCode classID) : Base(stream, 0), mClassID(classID)
    {
        const auto& identity = KindIdentities()[classID];
        Base::SetNameAndNumber(identity.first, LStr255(identity.second.c_str()));
    }
    FourCharCode GetClassID() const override { return mClassID; }

    template <FourCharCode ID> static TOptions* Make(LStream* stream) { return new KindOptions(stream, ID); }
    template <FourCharCode ID> static void Register() { RegisterOptionsClass(ID, &Make<ID>); }

private:
    FourCharCode mClassID;
};

class TestLayer : public TLayer
{
public:
    TestLayer(LayerSituation* situation, TLayerHandler* handler, TOptions* options, int32_t searchOrder,
              bool searchable)
        : TLayer(situation, handler), mSearchable(searchable)
    {
        mOptions = options;
        if (searchOrder != 0)
            mSearchOrder = searchOrder;
    }
    void Draw(LayerScene*, const TRect32&, bool) override {}
    bool IsSearchable() const override { return mSearchable; }
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        searchedQuery = query;
        searchedResults = &results;
    }

    TSearchQuery* searchedQuery = nullptr;
    TArray<TSelection*>* searchedResults = nullptr;

private:
    bool mSearchable;
};

// A handler whose two options objects are made by a maker of its kind; its layers get a third.
class TestHandler : public TLayerHandler
{
public:
    using OptionsMaker = TOptions* (*)(int32_t handlerID);

    TestHandler(int32_t id, int32_t drawOrder, OptionsMaker maker = nullptr, const char* name = nullptr)
        : TLayerHandler(id, drawOrder), mMaker(maker)
    {
        if (name != nullptr)
            mName = name;
        if (maker != nullptr) {
            TOptions* defaults = maker(id);
            TOptions* saved = maker(id);
            defaults->SetDefaults();
            saved->SetDefaults();
            SetOptionsPair(defaults, saved);
        }
    }
    TLayer* MakeLayer(LayerSituation* situation) override
    {
        if (!makesLayers)
            return nullptr;
        TOptions* options = mMaker != nullptr ? mMaker(mID) : nullptr;
        if (options != nullptr)
            options->SetDefaults();
        return new TestLayer(situation, this, options, 0, false);
    }
    int32_t CountExtraOptionsPairs() const override { return int32_t(extraPairs.size()); }
    void GetExtraOptionsPair(int32_t index, TOptions*& outDefault, TOptions*& outSaved) override
    {
        outDefault = extraPairs.at(std::size_t(index)).first;
        outSaved = extraPairs.at(std::size_t(index)).second;
    }
    void RegisterObjectTypes() override
    {
        TLayerHandler::RegisterObjectTypes();
        ++registrations;
        if (registrationLog != nullptr)
            registrationLog->push_back(GetID());
    }
    using TLayerHandler::SetCommands;

    bool makesLayers = true;
    int registrations = 0;
    std::vector<int32_t>* registrationLog = nullptr; // not owned
    std::vector<std::pair<TOptions*, TOptions*>> extraPairs; // not owned

private:
    OptionsMaker mMaker;
};

} // namespace layer_test
