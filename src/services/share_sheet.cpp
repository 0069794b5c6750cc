/*
 * Puts the text on the clipboard and, if that worked, asks the screens port for a note; subject
 * and chooser title go unused.
 */
#include "services/share_sheet.h"

#include "engine/diag/log.h"
#include "engine/resources/clipboard.h"
#include "events/ports.h"

namespace barricade {

void ClipboardShareSheet::Share(const std::string& /*subject*/, const std::string& text,
                                const std::string& /*chooserTitle*/) {
    if (!eng::Clipboard::SetText(text)) {
        eng::Debug::Log("share: the clipboard did not take the gift link");
        return;
    }
    // Without a screens port the copy still stands.
    if (IScreens::Instance) IScreens::Instance->ShowNote("gift_link_copied");
}

}  // namespace barricade
