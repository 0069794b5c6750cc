/*
 * Turns plain text into Base64 cipher text and back, with a key built afresh from config on each
 * EncryptData or DecryptData call. Encrypting makes the cipher, encrypts and then encodes;
 * decrypting makes the cipher, decodes and then decrypts, checking between stages so that the
 * reason names the stage that failed. Both directions end in Run, which does padding and block
 * work in one buffer. Failures come back as an empty optional, and no state is kept between calls.
 */
#include "data/the_encryption_manager.h"

// The block cipher itself rather than OpenSSL's provider-based cipher
// interface, which would bring its whole machinery along (1.4 MB of the
// browser build, against some 28 KB for this). Padding is PKCS#7, checked as
// strictly as that interface checks it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>  // EVP_EncodeBlock and EVP_DecodeBlock: Base64 only

#include <memory>

#include "data/game_config.h"
#include "engine/resources/config.h"

namespace barricade {
namespace {

constexpr size_t kBlock = AES_BLOCK_SIZE;

// Works in place on a copy of the input, so the caller's bytes stay untouched. The key schedule
// differs by direction, so it has to be built with the same `encrypt` flag that the block calls
// use.
std::optional<std::string> Run(const std::array<uint8_t, 16>& key, std::string_view in, bool encrypt) {
    AES_KEY schedule;
    if ((encrypt ? AES_set_encrypt_key(key.data(), 128, &schedule) : AES_set_decrypt_key(key.data(), 128, &schedule)) !=
        0)
        return std::nullopt;
    std::string out(in);
    if (encrypt) {
        // Padding is added even when the input already fills its blocks, so that decryption has a
        // count to read: 20 bytes get 12 more (32 in all), 16 bytes get 16 more, and empty text
        // becomes one full block.
        const size_t pad = kBlock - in.size() % kBlock;
        out.append(pad, static_cast<char>(pad));
    } else if (out.empty() || out.size() % kBlock != 0) {
        return std::nullopt;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // AES_ecb_encrypt handles one block per call, hence the loop. The length is a whole number of
    // blocks here in both directions, so the last step stays inside the buffer.
    for (size_t i = 0; i < out.size(); i += kBlock)
        AES_ecb_encrypt(bytes + i, bytes + i, &schedule, encrypt ? AES_ENCRYPT : AES_DECRYPT);
    if (!encrypt) {
        // The last byte tells how many bytes to drop, and each dropped byte must hold that same
        // count. Testing the range 1 to 16 first keeps the start index below from going under
        // zero.
        const size_t pad = bytes[out.size() - 1];
        if (pad == 0 || pad > kBlock) return std::nullopt;
        for (size_t i = out.size() - pad; i < out.size(); ++i)
            if (bytes[i] != pad) return std::nullopt;
        out.resize(out.size() - pad);
    }
    return out;
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string TheEncryptionManager::KEY_FOR_ENCRYPTION() {
    return eng::Config::GetString(config::kSaveKey, config::kSaveKeyDefault);
}

std::optional<std::string> TheEncryptionManager::RijndaelManaged::Encrypt(std::string_view plain) const {
    return Run(key_, plain, true);
}

std::optional<std::string> TheEncryptionManager::RijndaelManaged::Decrypt(std::string_view cipher) const {
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return Run(key_, cipher, false);
}

std::optional<TheEncryptionManager::RijndaelManaged> TheEncryptionManager::CreateRijndaelManaged(std::string* why) {
    return CreateRijndaelManaged(KEY_FOR_ENCRYPTION(), why);
}

std::optional<TheEncryptionManager::RijndaelManaged> TheEncryptionManager::CreateRijndaelManaged(
    std::string_view keyText, std::string* why) {
    // Config text is already UTF-8 bytes; only the first 16 take part.
    if (keyText.size() < 16) {
        if (why) *why = "the key text is shorter than 16 bytes";
        return std::nullopt;
    }
    std::array<uint8_t, 16> key{};
    // Bytes past the sixteenth are ignored, so a longer key text works but its tail changes
    // nothing.
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(keyText[i]);
    return RijndaelManaged(key);
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view plain) {
    auto cipher = CreateRijndaelManaged();
    if (!cipher) return std::nullopt;
    auto bytes = cipher->Encrypt(plain);
    if (!bytes) return std::nullopt;
    return ToBase64(*bytes);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view base64, std::string* why) {
    auto cipher = CreateRijndaelManaged(why);
    if (!cipher) return std::nullopt;
    auto bytes = FromBase64(base64);
    if (!bytes) {
        if (why) *why = "not Base64 text";
        return std::nullopt;
    }
    // Decrypt makes the same test but can't say why it failed; testing here gives the length its
    // own reason and leaves the padding message for what comes after. Empty Base64 text decodes to
    // zero bytes and stops here.
    if (bytes->empty() || bytes->size() % 16 != 0) {
        if (why) *why = "cipher length " + std::to_string(bytes->size()) + " is not a whole number of blocks";
        return std::nullopt;
    }
    auto plain = cipher->Decrypt(*bytes);
    if (!plain) {
        if (why) *why = "bad padding (wrong key or damaged file)";
        return std::nullopt;
    }
    return plain;
}

std::string TheEncryptionManager::ToBase64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes: 5 bytes need 4 * 2 + 1 = 9. The returned count leaves the NUL out,
    // so the resize trims it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> TheEncryptionManager::FromBase64(std::string_view text) {
    // EVP_DecodeBlock is lenient (whitespace, padding in the middle); the
    // file format is not, so check the shape first.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    // A non-empty text has at least four characters here, so looking at the second to last is in
    // range. A '=' anywhere before the counted padding fails the alphabet test below.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i + pad < text.size(); ++i)
        if (!IsBase64Char(static_cast<unsigned char>(text[i]))) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here: "TWE=" gives
    // n = 3 and pad = 1, leaving 2 bytes.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace barricade
