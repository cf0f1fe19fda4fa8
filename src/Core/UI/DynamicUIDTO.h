/*
 * Holds server offer content in decoded form and presents each item through the interface that
 * view fills read. An item keeps its ids beside four optional lists, which the getters return by
 * reference and the setters replace whole. The JSON field table points at the same members that
 * back the getters, so decoded data needs no copying step before a fill.
 */
#pragma once

#include "Core/UI/IDynamicContent.h"
#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace VIDazedize::UI {

// The content of a sale or offer as server-driven content describes it: lists of entries keyed by the
// element ids of a template. Arrives inside CRM content from the backend; absent lists stay absent.
class DynamicUIDTO {
public:
    class UITopupContentData : public IDynamicContent {
    public:
        std::string ContentId;
        std::string TopUpOfferId;
        std::string TopUpOfferGroupCode;

        // The reference follows the member, so a later SetTexts changes what an earlier caller
        // sees through it.
        const OptionalList<UIElementData>& Texts() const override { return _texts; }
        void SetTexts(OptionalList<UIElementData> texts) override { _texts = std::move(texts); }
        const OptionalList<UIElementData>& Images() const override { return _images; }
        void SetImages(OptionalList<UIElementData> images) override { _images = std::move(images); }
        const OptionalList<UIButtonData>& Buttons() const override { return _buttons; }
        void SetButtons(OptionalList<UIButtonData> buttons) override { _buttons = std::move(buttons); }
        const OptionalList<SceneObjectData>& SceneObjects() const override { return _sceneObjects; }
        void SetSceneObjects(OptionalList<SceneObjectData> sceneObjects) override {
            _sceneObjects = std::move(sceneObjects);
        }

        // These strings must match the incoming JSON: the scene-object list travels as
        // "GameObjects", unlike its accessors' name. The table sits inside the class because it
        // takes pointers to private members.
        static auto JsonFields() {
            return std::make_tuple(
                ::Platform::JsonField("ContentId", &UITopupContentData::ContentId),
                ::Platform::JsonField("TopUpOfferId", &UITopupContentData::TopUpOfferId),
                ::Platform::JsonField("TopUpOfferGroupCode", &UITopupContentData::TopUpOfferGroupCode),
                ::Platform::JsonField("Texts", &UITopupContentData::_texts),
                ::Platform::JsonField("Images", &UITopupContentData::_images),
                ::Platform::JsonField("Buttons", &UITopupContentData::_buttons),
                ::Platform::JsonField("GameObjects", &UITopupContentData::_sceneObjects));
        }

    private:
        OptionalList<UIElementData> _texts;
        OptionalList<UIElementData> _images;
        OptionalList<UIButtonData> _buttons;
        OptionalList<SceneObjectData> _sceneObjects;
    };

    // Order matters when this list goes to DynamicUIContent::FillContents, which uses only the
    // front item.
    std::vector<UITopupContentData> ContentItems;

    JSON_FIELDS(DynamicUIDTO, ContentItems)
};

} // namespace VIDazedize::UI
