#include "data/the_encryption_manager.h"

// AES-128 (FIPS-197) is written out here, with the PKCS#7 padding and the
// Base64 around it: linking libcrypto for one block cipher made every start
// of the program, the simulator's included, bind a few thousand of its
// symbols first. Padding is checked as strictly as OpenSSL's cipher interface
// checks it, and the tests hold vectors made with the openssl command line.
#include <algorithm>
#include <array>
#include <cstdint>

#include "data/game_config.h"
#include "engine/resources/config.h"

namespace barricade {
namespace {

constexpr size_t kBlock = 16;
constexpr int kRounds = 10;
using Block = std::array<uint8_t, kBlock>;
using Schedule = std::array<uint8_t, kBlock*(kRounds + 1)>;

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Xtime(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0)); }

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    for (; b; b >>= 1, a = Xtime(a))
        if (b & 1) r ^= a;
    return r;
}

struct Boxes {
    std::array<uint8_t, 256> sbox{}, inverse{};
    std::array<uint8_t, 256> by9{}, by11{}, by13{}, by14{};  // for InvMixColumns
};

// The S-box from its definition (the multiplicative inverse, through powers
// of the generator 3, then the affine map), worked out by the compiler.
constexpr Boxes MakeBoxes() {
    Boxes b;
    std::array<uint8_t, 256> exp{}, log{};
    uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        exp[static_cast<size_t>(i)] = x;
        log[x] = static_cast<uint8_t>(i);
        x = static_cast<uint8_t>(x ^ Xtime(x));
    }
    for (int i = 0; i < 256; ++i) {
        const uint8_t inv = i == 0 ? 0 : exp[static_cast<size_t>((255 - log[static_cast<size_t>(i)]) % 255)];
        uint8_t s = inv;
        for (int k = 1; k < 5; ++k) s ^= static_cast<uint8_t>((inv << k) | (inv >> (8 - k)));
        s ^= 0x63;
        b.sbox[static_cast<size_t>(i)] = s;
        b.inverse[s] = static_cast<uint8_t>(i);
        const auto a = static_cast<uint8_t>(i);
        b.by9[a] = Mul(a, 9);
        b.by11[a] = Mul(a, 11);
        b.by13[a] = Mul(a, 13);
        b.by14[a] = Mul(a, 14);
    }
    return b;
}
constexpr Boxes kBoxes = MakeBoxes();

Schedule Expand(const std::array<uint8_t, 16>& key) {
    Schedule w{};
    std::copy(key.begin(), key.end(), w.begin());
    uint8_t rcon = 1;
    for (size_t i = 16; i < w.size(); i += 4) {
        uint8_t t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
        if (i % 16 == 0) {
            const uint8_t first = t[0];
            t[0] = static_cast<uint8_t>(kBoxes.sbox[t[1]] ^ rcon);
            t[1] = kBoxes.sbox[t[2]];
            t[2] = kBoxes.sbox[t[3]];
            t[3] = kBoxes.sbox[first];
            rcon = Xtime(rcon);
        }
        for (size_t k = 0; k < 4; ++k) w[i + k] = static_cast<uint8_t>(w[i + k - 16] ^ t[k]);
    }
    return w;
}

void AddRoundKey(uint8_t* s, const uint8_t* k) {
    for (size_t i = 0; i < kBlock; ++i) s[i] ^= k[i];
}

// The state is column-major, as the bytes come: s[4 * column + row].
void EncryptBlock(uint8_t* s, const Schedule& w) {
    AddRoundKey(s, w.data());
    for (int round = 1; round <= kRounds; ++round) {
        Block t;
        // SubBytes and ShiftRows together: row r moves r columns left.
        for (size_t c = 0; c < 4; ++c)
            for (size_t r = 0; r < 4; ++r) t[4 * c + r] = kBoxes.sbox[s[4 * ((c + r) % 4) + r]];
        if (round != kRounds) {
            for (size_t c = 0; c < 4; ++c) {
                uint8_t* col = &t[4 * c];
                const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3], all = a0 ^ a1 ^ a2 ^ a3;
                col[0] = static_cast<uint8_t>(a0 ^ all ^ Xtime(a0 ^ a1));
                col[1] = static_cast<uint8_t>(a1 ^ all ^ Xtime(a1 ^ a2));
                col[2] = static_cast<uint8_t>(a2 ^ all ^ Xtime(a2 ^ a3));
                col[3] = static_cast<uint8_t>(a3 ^ all ^ Xtime(a3 ^ a0));
            }
        }
        std::copy(t.begin(), t.end(), s);
        AddRoundKey(s, w.data() + kBlock * static_cast<size_t>(round));
    }
}

void DecryptBlock(uint8_t* s, const Schedule& w) {
    AddRoundKey(s, w.data() + kBlock * kRounds);
    for (int round = kRounds - 1; round >= 0; --round) {
        Block t;
        // InvShiftRows and InvSubBytes: row r moves r columns right.
        for (size_t c = 0; c < 4; ++c)
            for (size_t r = 0; r < 4; ++r) t[4 * ((c + r) % 4) + r] = kBoxes.inverse[s[4 * c + r]];
        AddRoundKey(t.data(), w.data() + kBlock * static_cast<size_t>(round));
        if (round != 0) {
            for (size_t c = 0; c < 4; ++c) {
                uint8_t* col = &t[4 * c];
                const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                const Boxes& m = kBoxes;
                col[0] = static_cast<uint8_t>(m.by14[a0] ^ m.by11[a1] ^ m.by13[a2] ^ m.by9[a3]);
                col[1] = static_cast<uint8_t>(m.by9[a0] ^ m.by14[a1] ^ m.by11[a2] ^ m.by13[a3]);
                col[2] = static_cast<uint8_t>(m.by13[a0] ^ m.by9[a1] ^ m.by14[a2] ^ m.by11[a3]);
                col[3] = static_cast<uint8_t>(m.by11[a0] ^ m.by13[a1] ^ m.by9[a2] ^ m.by14[a3]);
            }
        }
        std::copy(t.begin(), t.end(), s);
    }
}

std::optional<std::string> Run(const std::array<uint8_t, 16>& key, std::string_view in, bool encrypt) {
    const Schedule schedule = Expand(key);
    std::string out(in);
    if (encrypt) {
        const size_t pad = kBlock - in.size() % kBlock;
        out.append(pad, static_cast<char>(pad));
    } else if (out.empty() || out.size() % kBlock != 0) {
        return std::nullopt;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    for (size_t i = 0; i < out.size(); i += kBlock) {
        if (encrypt)
            EncryptBlock(bytes + i, schedule);
        else
            DecryptBlock(bytes + i, schedule);
    }
    if (!encrypt) {
        const size_t pad = bytes[out.size() - 1];
        if (pad == 0 || pad > kBlock) return std::nullopt;
        for (size_t i = out.size() - pad; i < out.size(); ++i)
            if (bytes[i] != pad) return std::nullopt;
        out.resize(out.size() - pad);
    }
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64Char(unsigned char c) { return Base64Value(c) >= 0; }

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
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::optional<std::string> TheEncryptionManager::FromBase64(std::string_view text) {
    // Whole groups of four, '=' only as the last one or two: the file format
    // allows no whitespace and no padding in the middle.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i + pad < text.size(); ++i)
        if (!IsBase64Char(static_cast<unsigned char>(text[i]))) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int d = Base64Value(static_cast<unsigned char>(text[i + k]));
            v = v << 6 | static_cast<uint32_t>(d < 0 ? 0 : d);
        }
        for (size_t k = 0; k < 3; ++k) out.push_back(static_cast<char>((v >> (16 - 8 * k)) & 0xff));
    }
    out.resize(out.size() - pad);
    return out;
}

}  // namespace barricade
