#pragma once

#include "Core/UI/TessorScroller/TessorScrollerCellView.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace VIDazedize::UI {

// The untyped face of a cloner: what the editor and tools reach without knowing its cell and model types.
class ComponentsClonerBase : public Platform::Component {
public:
    // Rebuilds the clones for the models, forced.
    virtual void EditorUpdate() = 0;
    virtual std::shared_ptr<TessorUI::TessorScroller::TessorScrollerCellView>
    TemplateComponentBase() const = 0;

protected:
    ComponentsClonerBase() = default;
};

} // namespace VIDazedize::UI
