#pragma once
// The platform's share sheet. The desktop has none: the text goes to the
// clipboard and a note tells the player it is there to paste.
#include <string>

namespace barricade {

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// Offers `text` (with `subject`) to the apps that take plain text.
    virtual void Share(const std::string& subject, const std::string& text, const std::string& chooserTitle) = 0;
};

class ClipboardShareSheet final : public IShareSheet {
public:
    void Share(const std::string& subject, const std::string& text, const std::string& chooserTitle) override;
};

}  // namespace barricade
