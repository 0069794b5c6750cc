#pragma once
// The save file's cipher: Base64 (standard alphabet, '=' padding, no line
// breaks) of AES-128-ECB with PKCS#7 padding; the key is the first 16 UTF-8
// bytes of the key text. Two key texts that share those 16 bytes read the
// same files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace barricade {

class TheEncryptionManager {
public:
    /// The configured key text (config key `save.key`, see data/game_config.h).
    static std::string KEY_FOR_ENCRYPTION();

    /// A ready AES-128-ECB / PKCS#7 cipher for one key.
    class RijndaelManaged {
    public:
        explicit RijndaelManaged(const std::array<uint8_t, 16>& key) : key_(key) {}
        std::optional<std::string> Encrypt(std::string_view plain) const;
        /// Nothing when the length is not whole blocks or the padding is wrong.
        std::optional<std::string> Decrypt(std::string_view cipher) const;

    private:
        std::array<uint8_t, 16> key_;
    };

    /// Cipher for the configured key text (or the given one); nothing, with a
    /// reason, when the text is shorter than 16 UTF-8 bytes.
    static std::optional<RijndaelManaged> CreateRijndaelManaged(std::string* why = nullptr);
    static std::optional<RijndaelManaged> CreateRijndaelManaged(std::string_view keyText, std::string* why = nullptr);

    /// Plain UTF-8 text -> Base64 of the cipher bytes; nothing when no cipher can be made.
    static std::optional<std::string> EncryptData(std::string_view plain);
    /// Base64 text -> plain text; nothing, with the reason, for bad Base64,
    /// a length that is not whole blocks, or bad padding (wrong key or damage).
    static std::optional<std::string> DecryptData(std::string_view base64, std::string* why = nullptr);

    // Strict Base64 of the standard alphabet with padding and no whitespace.
    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);
};

}  // namespace barricade
