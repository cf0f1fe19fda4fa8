#pragma once

#include "Core/UI/TessorScroller/TessorScrollerCellView.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace VIDazedize::UI {

// The untyped face of a list delegate: what the editor preview and tools reach without knowing the cell
// and model types.
class GenericTessorScrollerDelegateBase : public Platform::Component {
public:
    // Lays clones of the template out for the models, as the list will show them (outside play).
    virtual void EditorUpdate() = 0;
    virtual std::shared_ptr<TessorUI::TessorScroller::TessorScrollerCellView>
    TemplateComponentBase() const = 0;

protected:
    GenericTessorScrollerDelegateBase() = default;
};

} // namespace VIDazedize::UI
