/*
 * Ties the popup blocker's template to the platform's registry, adding it and later dropping it by
 * its key.
 */
#include "Core/UI/UITemplates.h"

#include "Core/UI/PopupBlocker/PopupsBlocker.h"
#include "Platform/Scene/Templates.h"

namespace VIDazedize::UI {

void UITemplates::RegisterAll() {
    PopupsBlocker::RegisterTemplate();
}

void UITemplates::UnregisterAll() {
    Platform::Templates::Unregister(PopupsBlocker::TemplateKey);
}

} // namespace VIDazedize::UI
