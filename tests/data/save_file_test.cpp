/*
 * Tests the save file layer by layer: the record as XML, the encryption and Base64 around it, the
 * files on disk, and finally saves that are cut short. Writing turns a record into XML, encrypts
 * it, encodes it as text and replaces the file while keeping the old one as a backup; reading goes
 * the other way and names the first stage that fails. The disk tests use real files in the test's
 * own directory. The interruption tests swap in an in-memory file layer that fails or stops at a
 * chosen operation, and repeat the same save once for each operation.
 */
#include "data/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "data/player_data_xml.h"
#include "data/the_encryption_manager.h"
#include "data_env.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "fake_file_system.h"

namespace {

using barricade::DeserializePlayerData;
using barricade::SaveFileSystem;
using barricade::SaveStore;
using barricade::SerializePlayerData;
using barricade::TheEncryptionManager;
using barricade::ThePlayerData;
using data_test::DataDirTest;
using data_test::FakeFileSystem;
using E = barricade::TheEnumManager;
namespace fs = std::filesystem;

/// Standard-alphabet Base64 with at most two '=' of padding at the end and
/// nothing else (no line breaks, no spaces).
bool IsPlainBase64(const std::string& text) {
    // For an empty text, or one made only of '=', find_last_not_of gives npos, and adding 1 wraps
    // it to 0. Such a text is refused on the next line.
    const size_t body = text.find_last_not_of('=') + 1;
    if (body == 0 || text.size() - body > 2) return false;
    // Taking the character as unsigned char matters, because isalnum is undefined for negative
    // values, which a plain char can hold. The length is not checked here; decoding the text does
    // that.
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(body),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; });
}

// BARRICADE_TEST_DATA has to be set by the build to the directory of the test data. A file that
// can't be read fails the test by name, but the function still returns.
std::string Fixture(const std::string& name) {
    std::string text;
    EXPECT_TRUE(eng::ReadWholeFile(std::string(BARRICADE_TEST_DATA) + "/data/" + name, text)) << name;
    return text;
}

// A record with every field away from its default and lists in a telling order.
std::unique_ptr<ThePlayerData> RichRecord() {
    auto r = std::make_unique<ThePlayerData>();
    r->CURRENT_DIFFICUFT = E::DIFFICUFT::nightmare;
    r->bFirstGame = true;
    r->iCurrentLevel = 17;
    r->iGem = 1000000000;  // the largest a save may hold
    r->LIST_STAR = {3, 1, 2, 0, 2, 3};
    // The entries are filled by position, in the order the XML form lists them: kind, level,
    // unlocked, equipped, ammo, ammo in the magazine, default gun. A field added in the middle of
    // the struct would shift the values after it.
    r->LIST_WEAPON.push_back(std::make_shared<barricade::WeData>(
        barricade::WeData{E::WEAPON::stun_gun, E::ITEM_LEVEL::level_7, true, true, 12, 3, false}));
    r->LIST_WEAPON.push_back(std::make_shared<barricade::WeData>(
        barricade::WeData{E::WEAPON::colt_python, E::ITEM_LEVEL::level_2, true, false, 0, 0, true}));
    r->LIST_WEAPON.push_back(std::make_shared<barricade::WeData>(
        barricade::WeData{E::WEAPON::m134, E::ITEM_LEVEL::level_1, false, false, 1000000000, 0, false}));
    r->LIST_DEFENSE.push_back(std::make_shared<barricade::DeData>(
        barricade::DeData{E::DEFENSE::thorn, E::ITEM_LEVEL::level_5, false, true, true}));
    r->LIST_DEFENSE.push_back(std::make_shared<barricade::DeData>(
        barricade::DeData{E::DEFENSE::home, E::ITEM_LEVEL::level_1, true, true, false}));
    r->LIST_UPGRADE.push_back(
        std::make_shared<barricade::Updata>(barricade::Updata{E::KIND_OF_UPGRADE::poision_time25, true}));
    r->LIST_UPGRADE.push_back(
        std::make_shared<barricade::Updata>(barricade::Updata{E::KIND_OF_UPGRADE::freeze_time50, false}));
    r->LIST_SUPPORT.push_back(std::make_shared<barricade::SuData>(barricade::SuData{E::SUPPORT::big_bomb, 7}));
    r->LIST_SUPPORT.push_back(std::make_shared<barricade::SuData>(barricade::SuData{E::SUPPORT::grenade, 0}));
    r->iCurrentDay = 35;
    r->iCheckInDay = 31, r->iCheckInMonth = 12, r->iCheckInYear = 2099;
    return r;
}

// ---- XML form ----------------------------------------------------------------

TEST(PlayerXml, WritesTheStandardSerialiserForm) {
    const std::string xml = SerializePlayerData(*RichRecord());
    // rfind with position 0 can only match at the very start, so this checks the prefix without
    // scanning the rest of the text.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ThePlayerData "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n",
                        0),
              0u)
        << xml.substr(0, 200);
    // One element per field, in field order.
    const char* order[] = {"<CURRENT_DIFFICUFT>nightmare<",
                           "<bFirstGame>true<",
                           "<iCurrentLevel>17<",
                           "<iGem>1000000000<",
                           "<LIST_STAR>",
                           "<LIST_WEAPON>",
                           "<LIST_DEFENSE>",
                           "<LIST_UPGRADE>",
                           "<LIST_SUPPORT>",
                           "<iCurrentDay>35<",
                           "<iCheckInDay>31<",
                           "<iCheckInMonth>12<",
                           "<iCheckInYear>2099<"};
    size_t at = 0;
    // Each search begins where the last tag was found. A tag that exists but comes too early is
    // therefore reported as well, which a plain search of the whole text would miss.
    for (const char* tag : order) {
        const size_t p = xml.find(tag, at);
        ASSERT_NE(p, std::string::npos) << tag << " missing or out of order";
        at = p;
    }
    // Pins the exact layout, with line feeds and two spaces per level, as well as the order of the
    // fields inside an entry.
    EXPECT_NE(xml.find("<WeData>\n      <eWeapon>stun_gun</eWeapon>\n      <eLevel>level_7</eLevel>\n      "
                       "<bUnlocked>true</bUnlocked>\n      <bEquiped>true</bEquiped>\n      "
                       "<iCurrentAmmo>12</iCurrentAmmo>\n      <iCurrentAmmoInMagazin>3</iCurrentAmmoInMagazin>\n      "
                       "<bIsDefaultGun>false</bIsDefaultGun>\n    </WeData>"),
              std::string::npos);
    // The spelling of this name is part of the saved form. The reader refuses names it doesn't
    // know, so a changed spelling would make existing saves that hold it unreadable.
    EXPECT_NE(xml.find("<eUpgrade>poision_time25</eUpgrade>"), std::string::npos);
    EXPECT_NE(xml.find("<LIST_STAR>\n    <int>3</int>\n    <int>1</int>"), std::string::npos);
    EXPECT_EQ(xml.find('\r'), std::string::npos);
    EXPECT_NE(static_cast<unsigned char>(xml[0]), 0xEF) << "no byte-order mark";

    ThePlayerData empty;
    // An empty list is still written, as a self-closing element with a space before the slash.
    EXPECT_NE(SerializePlayerData(empty).find("<LIST_STAR />"), std::string::npos);
}

TEST(PlayerXml, FullRecordRoundTripsInListOrder) {
    const auto original = RichRecord();
    std::string why;
    const auto back = DeserializePlayerData(SerializePlayerData(*original), why);
    ASSERT_NE(back, nullptr) << why;
    EXPECT_TRUE(*back == *original);
    // Checks a few entries by hand as well, so the list order doesn't rest on the record's own
    // comparison alone.
    EXPECT_EQ(back->LIST_WEAPON[0]->eWeapon, E::WEAPON::stun_gun);
    EXPECT_EQ(back->LIST_WEAPON[2]->iCurrentAmmo, 1000000000);
    EXPECT_EQ(back->LIST_STAR, (std::vector<int>{3, 1, 2, 0, 2, 3}));
}

// Files from another implementation of the format read the same way.
TEST(PlayerXml, ReaderAcceptsTheVariantsOfTheForm) {
    const std::string body =
        "<CURRENT_DIFFICUFT>normal</CURRENT_DIFFICUFT><iGem>77</iGem>"
        "<LIST_STAR><int>2</int><int>3</int></LIST_STAR>"
        "<LIST_SUPPORT><SuData><_support>poison</_support><iCurrentValue>4</iCurrentValue></SuData></LIST_SUPPORT>";
    const std::string ns =
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
    // The texts differ in the declaration, namespaces, byte-order mark, line ends, padding around
    // values and unknown elements, which are skipped. In the fourth one iGem appears twice with
    // the same value, so this test doesn't settle which of two different values would count.
    const std::string variants[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><ThePlayerData" + ns + ">" + body + "</ThePlayerData>",
        "<ThePlayerData>" + body + "</ThePlayerData>",  // bare
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<ThePlayerData" + ns + ">\r\n  " + body + "\r\n</ThePlayerData>\r\n",
        "<ThePlayerData" + ns + ">\n\t<iGem>\n 77 \n</iGem>\n" + body + "</ThePlayerData>",  // padded values
        "<!-- note --><ThePlayerData><Unknown><x>1</x></Unknown>" + body + "<iExtra>q</iExtra></ThePlayerData>",
    };
    for (const auto& xml : variants) {
        std::string why;
        const auto r = DeserializePlayerData(xml, why);
        ASSERT_NE(r, nullptr) << why << "\n" << xml;
        EXPECT_EQ(r->CURRENT_DIFFICUFT, E::DIFFICUFT::normal);
        EXPECT_EQ(r->iGem, 77);
        EXPECT_EQ(r->LIST_STAR, (std::vector<int>{2, 3}));
        ASSERT_EQ(r->LIST_SUPPORT.size(), 1u);
        EXPECT_EQ(r->LIST_SUPPORT[0]->iCurrentValue, 4);
        // Missing elements keep a new record's values.
        EXPECT_EQ(r->iCurrentDay, -1);
        EXPECT_TRUE(r->LIST_WEAPON.empty());
    }
}

TEST(PlayerXml, AnyBadValueMakesTheWholeDocumentUnreadable) {
    struct Case {
        const char* xml;
        const char* why;
    };
    // The cases go from broken structure to bad values deep in a list. The longest number has 23
    // digits and doesn't fit in 64 bits, so it has to be caught while it is being read and not by
    // a range check afterwards. An empty <int> is an error, not a zero. In the weapon case the gem
    // count before it is valid, and the record is refused all the same.
    const Case cases[] = {
        {"<ThePlayerData><iGem>5</iGem>", "malformed XML"},
        {"", "malformed XML"},
        {"<PlayerData><iGem>5</iGem></PlayerData>", "wrong root element <PlayerData>"},
        {"<ThePlayerData/><ThePlayerData/>", "malformed XML (2 root elements)"},
        {"<ThePlayerData><CURRENT_DIFFICUFT>hard</CURRENT_DIFFICUFT></ThePlayerData>",
         "ThePlayerData/CURRENT_DIFFICUFT: unknown name 'hard'"},
        {"<ThePlayerData><iGem>lots</iGem></ThePlayerData>", "ThePlayerData/iGem: 'lots' is not an integer"},
        {"<ThePlayerData><iGem>99999999999</iGem></ThePlayerData>", "ThePlayerData/iGem: 99999999999 is outside 0.."},
        {"<ThePlayerData><iGem>99999999999999999999999</iGem></ThePlayerData>", "is outside 0.."},
        {"<ThePlayerData><iGem>12.5</iGem></ThePlayerData>", "not an integer"},
        {"<ThePlayerData><bFirstGame>yes</bFirstGame></ThePlayerData>", "not a boolean"},
        {"<ThePlayerData><iGem>9</iGem><LIST_WEAPON><WeData><eWeapon>ak74</eWeapon></WeData></LIST_WEAPON>"
         "</ThePlayerData>",
         "ThePlayerData/LIST_WEAPON/WeData/eWeapon: unknown name 'ak74'"},
        {"<ThePlayerData><LIST_STAR><int>3</int><int></int></LIST_STAR></ThePlayerData>", "is not an integer"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(DeserializePlayerData(c.xml, why), nullptr) << c.xml;
        // Looks for part of the message only, so the upper limit need not be spelled out. The path
        // in front of the message tells which element was at fault.
        EXPECT_NE(why.find(c.why), std::string::npos) << "why: " << why << "\nxml: " << c.xml;
    }
}

// ---- cipher ------------------------------------------------------------------

class Cipher : public DataDirTest {};

TEST_F(Cipher, MatchesAVectorMadeWithTheOpensslCommandLine) {
    const std::string plain = Fixture("player_record.xml");
    const std::string b64 = Fixture("player_record.b64");
    // Guards against a fixture that is empty or cut off, which could make the comparisons below
    // pass without testing much.
    ASSERT_GT(plain.size(), 1000u);
    const auto decrypted = TheEncryptionManager::DecryptData(b64);
    ASSERT_TRUE(decrypted.has_value());
    EXPECT_EQ(*decrypted, plain);
    // Exact equality is possible because the cipher mode uses no random start value: the same text
    // under the same key gives the same output each time.
    EXPECT_EQ(TheEncryptionManager::EncryptData(plain), b64);

    std::string why;
    // Goes on to read the decrypted text as a record, which ties the cipher and the XML reader
    // together on one file that neither of them wrote in this test. The stars 3 + 2 + 1 + 3 give
    // the total of 9.
    const auto r = DeserializePlayerData(*decrypted, why);
    ASSERT_NE(r, nullptr) << why;
    EXPECT_EQ(r->CURRENT_DIFFICUFT, E::DIFFICUFT::nightmare);
    EXPECT_EQ(r->iGem, 1375);
    EXPECT_EQ(r->LIST_STAR, (std::vector<int>{3, 2, 1, 3}));
    EXPECT_EQ(r->GetTotalStar(), 9);
    ASSERT_EQ(r->LIST_WEAPON.size(), 2u);
    EXPECT_EQ(r->GetWeapon(E::WEAPON::fn_p90)->iCurrentAmmo, 137);
    EXPECT_EQ(r->GetDefense(E::DEFENSE::home)->eLevel, E::ITEM_LEVEL::level_7);
    EXPECT_TRUE(r->GetUpgarde(E::KIND_OF_UPGRADE::poision_time25)->bEquiped);
    EXPECT_FALSE(r->GetUpgarde(E::KIND_OF_UPGRADE::posion_damage50)->bEquiped);
    EXPECT_EQ(r->GetSupport(E::SUPPORT::big_bomb)->iCurrentValue, 2);
}

TEST_F(Cipher, PadsEveryLengthAsTheOpensslCommandLineDoes) {
    // printf '%s' TEXT | openssl enc -aes-128-ecb -K <the key's first 16 bytes in hex> -base64 -A
    struct Case {
        std::string plain, b64;
    };
    // Padding is added at every length, so the output grows to the next full block: 0 bytes become
    // 16, 16 become 32, and 31 also become 32. As Base64 that is 24 or 44 characters. The last two
    // results begin alike because their first 16 bytes are the same and each block is encrypted by
    // itself.
    const Case cases[] = {
        {"", "YqHyCeGSCCMOSXvBuUkX6Q=="},  // a whole block of padding
        {"hello", "s/4nxeCHmHtG1V0BdIkFQQ=="},
        {"0123456789abcdef", "8BYl8AVvAqp1mE3FRD4mQmKh8gnhkggjDkl7wblJF+k="},  // a block, then one of padding
        {"0123456789abcdef0123456789abcde", "8BYl8AVvAqp1mE3FRD4mQpmrQWVJm0WeyaHWo+1+eVk="},  // a byte short of two
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TheEncryptionManager::EncryptData(c.plain), c.b64) << "'" << c.plain << "'";
        EXPECT_EQ(TheEncryptionManager::DecryptData(c.b64), c.plain) << c.b64;
    }
}

// The block cipher on its own, with the worked example of the AES standard
// (FIPS-197, appendix C.1): key 00 01 .. 0f, block 00 11 22 .. ff.
TEST_F(Cipher, EncryptsTheStandardsExampleBlock) {
    std::string key, block;
    for (int i = 0; i < 16; ++i) {
        // Counts up the key as 00 to 0f and the block as 00, 11, 22 up to ff, since 15 x 0x11 is
        // 0xff.
        key.push_back(static_cast<char>(i));
        block.push_back(static_cast<char>(i * 0x11));
    }
    const auto cipher = TheEncryptionManager::CreateRijndaelManaged(key);
    ASSERT_TRUE(cipher.has_value());
    const auto out = cipher->Encrypt(block);
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->size(), 32u) << "the block, then one of padding";
    std::string hex;
    // Only the first 16 bytes belong to the standard's example; the second block is the padding
    // this cipher adds.
    for (size_t i = 0; i < 16; ++i) {
        char two[3];
        // Without the cast a byte such as 0xd8 could be passed as a negative int and print as
        // ffffffd8. The buffer has room for two digits and the closing zero.
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>((*out)[i]));
        hex += two;
    }
    EXPECT_EQ(hex, "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(cipher->Decrypt(*out), block);
}

TEST_F(Cipher, EveryPaddingByteIsChecked) {
    const auto cipher = TheEncryptionManager::CreateRijndaelManaged();
    ASSERT_TRUE(cipher.has_value());
    // The first block alone of a 16-byte text decrypts to that text, so it says what the padding is.
    const auto firstBlock = [&](const std::string& text) { return cipher->Encrypt(text)->substr(0, 16); };
    // The last byte gives the number of padding bytes, and each of them must hold that number.
    // Here two bytes of 2 are taken off, leaving 14 characters.
    EXPECT_EQ(cipher->Decrypt(firstBlock("0123456789abcd\x02\x02")), "0123456789abcd");
    EXPECT_EQ(cipher->Decrypt(firstBlock("0123456789abcd\x03\x02")), std::nullopt) << "the second-last byte is off";
    // The zero byte is added as a char, because one inside the literal would end the text early. A
    // count of 0 is never valid: a full last block is followed by a whole block of padding.
    EXPECT_EQ(cipher->Decrypt(firstBlock(std::string("0123456789abcde") + '\0')), std::nullopt) << "no zero padding";
    // 0x11 is 17, one more than a block can hold.
    EXPECT_EQ(cipher->Decrypt(firstBlock("0123456789abcde\x11")), std::nullopt) << "more padding than a block";
}

TEST_F(Cipher, OnlyTheFirstSixteenBytesOfTheKeyTextCount) {
    const std::string b64 = Fixture("player_record.b64");
    // The first 16 bytes are the ones the fixture was made with, so the words after them must make
    // no difference.
    eng::Config::Override("save.key", "zebrafinchtaco98 and anything after");
    EXPECT_EQ(TheEncryptionManager::DecryptData(b64), Fixture("player_record.xml"));
    // Only the last character that counts is changed. Nothing in the file names the key, so a
    // wrong one is noticed through the padding, which no longer makes sense after decryption.
    eng::Config::Override("save.key", "zebrafinchtaco97");
    std::string why;
    EXPECT_FALSE(TheEncryptionManager::DecryptData(b64, &why).has_value());
    EXPECT_EQ(why, "bad padding (wrong key or damaged file)");
    // Nine bytes are too few for a key. The text is not filled up to 16; encrypting and decrypting
    // both refuse to work.
    eng::Config::Override("save.key", "short key");
    EXPECT_FALSE(TheEncryptionManager::EncryptData("x").has_value());
    EXPECT_FALSE(TheEncryptionManager::DecryptData(b64, &why).has_value());
    EXPECT_EQ(why, "the key text is shorter than 16 bytes");
}

TEST_F(Cipher, Base64IsStrictAboutItsShape) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The refused texts have, in turn, a length that is not a multiple of four, three padding
    // signs, padding before the end, a space, a line break and a character outside the alphabet.
    // The empty text is valid and stands for no bytes, so an empty save passes this stage and
    // fails at the next.
    const Case cases[] = {{"QUJD", true},  {"QUI=", true},  {"QQ==", true},   {"", true},        {"QUJ", false},
                          {"Q===", false}, {"QU=I", false}, {"QU JD", false}, {"QUJD\n", false}, {"QUJ*", false}};
    for (const auto& c : cases) EXPECT_EQ(TheEncryptionManager::FromBase64(c.text).has_value(), c.ok) << c.text;
    // Two bytes fill three of the four characters, which leaves one '=' as padding.
    EXPECT_EQ(TheEncryptionManager::FromBase64("QUI="), "AB");
    EXPECT_EQ(TheEncryptionManager::ToBase64("AB"), "QUI=");
}

// ---- the save file on disk -------------------------------------------------------

class SaveFile : public DataDirTest {
protected:
    // Goes through the real file system, in the directory made new for each test.
    SaveStore store{SaveFileSystem::Posix()};
    std::string ReadFile(const std::string& p) {
        std::string s;
        eng::ReadWholeFile(p, s);
        return s;
    }
    void WriteFile(const std::string& p, const std::string& bytes) { ASSERT_TRUE(eng::WriteFileAtomic(p, bytes)); }
};

TEST_F(SaveFile, HoldsOnlyBase64OfWholeBlocksAndReadsBack) {
    const auto original = RichRecord();
    ASSERT_TRUE(store.Write(SavePath(), *original));
    EXPECT_EQ(eng::Debug::LastLine(), "SERIALZER: SAVE DONE!!!!");
    const std::string text = ReadFile(SavePath());
    EXPECT_TRUE(IsPlainBase64(text)) << text;
    // Checks the shape on two levels: the text must decode, and the bytes inside must be whole
    // cipher blocks of 16.
    const auto bytes = TheEncryptionManager::FromBase64(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size() % 16, 0u);
    // The new save is first written under this temporary name. After a successful save it must
    // have taken the real name, with nothing left behind.
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));

    auto result = store.Read(SavePath());
    EXPECT_EQ(result.outcome, SaveStore::Outcome::Loaded);
    ASSERT_NE(result.record, nullptr);
    EXPECT_TRUE(*result.record == *original);
}

TEST_F(SaveFile, KeepsThePreviousSaveAsBackup) {
    ThePlayerData first, second;
    first.iGem = 1;
    second.iGem = 2;
    ASSERT_TRUE(store.Write(SavePath(), first));
    // The first save has no earlier one to keep, so a backup exists only from the second save on.
    EXPECT_FALSE(fs::exists(SaveStore::BackupPath(SavePath())));
    ASSERT_TRUE(store.Write(SavePath(), second));
    std::string why;
    auto bak = store.ReadOne(SaveStore::BackupPath(SavePath()), why);
    ASSERT_NE(bak, nullptr) << why;
    EXPECT_EQ(bak->iGem, 1);
    EXPECT_EQ(store.ReadOne(SavePath(), why)->iGem, 2);
}

// Every kind of unreadable file: no crash, no half-read record, the bad file kept aside.
TEST_F(SaveFile, UnreadableSavesAreKeptAsideAndTheBackupIsUsed) {
    // Encrypts any text properly with the current key, so the XML cases below get past the
    // decoding and the decryption and fail only in the reader.
    const auto encrypt = [](const std::string& xml) { return *TheEncryptionManager::EncryptData(xml); };
    const std::string good = encrypt(SerializePlayerData(*RichRecord()));
    std::string badPadding = *TheEncryptionManager::FromBase64(good);
    // Changing the last encrypted byte garbles the whole last block when it is decrypted, and with
    // it the padding. The length stays a multiple of 16, so the block count check can't be what
    // catches it.
    badPadding.back() ^= 0x5A;
    // The text is longer than 16 bytes and so gives a valid key, just not the one the store uses.
    const auto otherKey = TheEncryptionManager::CreateRijndaelManaged("another key text, 16+");
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // Ordered by the stage that refuses them: Base64, block count, padding, then XML. The
    // truncated text keeps 400 characters, a multiple of four and so valid Base64, but its 300
    // bytes are 18 blocks and 12 bytes over. The empty file also counts as having no whole blocks,
    // not as a file that doesn't exist.
    const Case cases[] = {
        {"bad base64", "this is not base64!", "not Base64 text"},
        {"empty file", "", "is not a whole number of blocks"},
        {"truncated", good.substr(0, 400), "not a whole number of blocks"},  // 300 bytes
        {"wrong key", TheEncryptionManager::ToBase64(*otherKey->Encrypt(SerializePlayerData(*RichRecord()))),
         "bad padding"},
        {"bad padding", TheEncryptionManager::ToBase64(badPadding), "bad padding"},
        {"plain xml", SerializePlayerData(*RichRecord()), "not Base64 text"},
        {"malformed xml", encrypt("<ThePlayerData><iGem>5</iGem>"), "malformed XML"},
        {"wrong root", encrypt("<PlayerData/>"), "wrong root element"},
        {"unknown name", encrypt("<ThePlayerData><CURRENT_DIFFICUFT>hard</CURRENT_DIFFICUFT></ThePlayerData>"),
         "unknown name 'hard'"},
        {"non-number", encrypt("<ThePlayerData><iGem>12</iGem><iCurrentDay>x</iCurrentDay></ThePlayerData>"),
         "'x' is not an integer"},
    };
    ThePlayerData backup;
    backup.iGem = 4321;
    for (bool withBackup : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " without backup"));
            store.DeleteAll(SavePath());
            std::vector<fs::path> old;
            // The paths are gathered first and removed afterwards, as the standard leaves open
            // whether a directory iterator notices changes made while it runs. Copies set aside by
            // an earlier case have to go too, or this case's file would not be numbered 1.
            for (const auto& e : fs::directory_iterator(dir_)) old.push_back(e.path());
            for (const auto& p : old) fs::remove(p);
            if (withBackup) WriteFile(SaveStore::BackupPath(SavePath()), encrypt(SerializePlayerData(backup)));
            WriteFile(SavePath(), c.bytes);
            const long lines = eng::Debug::LineCount();

            auto r = store.Read(SavePath());
            // A read logs exactly one line, whether or not the backup could be used, and that line
            // has to name the cause.
            EXPECT_EQ(eng::Debug::LineCount(), lines + 1);
            EXPECT_NE(eng::Debug::LastLine().find(c.why), std::string::npos) << eng::Debug::LastLine();
            EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
            // The bad file is moved, not copied. The save path is left free, so the next save
            // can't turn a broken file into the backup.
            EXPECT_FALSE(fs::exists(SavePath()));
            EXPECT_EQ(r.keptAs, SavePath() + ".unreadable-1");
            EXPECT_EQ(ReadFile(r.keptAs), c.bytes);
            if (withBackup) {
                // The outcome tells a backup apart from a normal load, so the caller can know that
                // the newest progress was lost.
                EXPECT_EQ(r.outcome, SaveStore::Outcome::LoadedBackup);
                ASSERT_NE(r.record, nullptr);
                EXPECT_EQ(r.record->iGem, 4321);
            } else {
                EXPECT_EQ(r.outcome, SaveStore::Outcome::Unreadable);
                EXPECT_EQ(r.record, nullptr);
            }
        }
    }
}

TEST_F(SaveFile, BadFilesAreNeverOverwritten) {
    for (int i = 1; i <= 2; ++i) {
        WriteFile(SavePath(), "junk " + std::to_string(i));
        // Reading moves the file away, which frees the path for the next round. The second file
        // finds number 1 taken and gets 2, so both contents survive.
        EXPECT_EQ(store.Read(SavePath()).keptAs, SavePath() + ".unreadable-" + std::to_string(i));
    }
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable-1"), "junk 1");
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable-2"), "junk 2");
}

TEST_F(SaveFile, AShortKeyFailsTheSaveAndKeepsThePreviousOne) {
    ThePlayerData r;
    r.iGem = 11;
    ASSERT_TRUE(store.Write(SavePath(), r));
    const std::string before = ReadFile(SavePath());
    eng::Config::Override("save.key", "too short");
    r.iGem = 12;
    EXPECT_FALSE(store.Write(SavePath(), r));
    EXPECT_NE(eng::Debug::LastLine().find("save failed"), std::string::npos);
    // Compares raw bytes, since with the short key still set the file could not be decrypted. The
    // failed save left the old file exactly as it was.
    EXPECT_EQ(ReadFile(SavePath()), before);
}

// ---- interrupted saves, through the injectable file layer -------------------------------

class InterruptedSave : public ::testing::Test {
protected:
    // Only a key in the in-memory map; no such directory is needed on the machine.
    const std::string path = "/save/PlayerData.xml";
    // Inside this fixture the name hides the fs alias for std::filesystem. It is declared before
    // the store, because members are built in that order and the store is given this object.
    FakeFileSystem fs;
    SaveStore store{fs};

    // Existing save (gems 2) and backup (gems 1), then count the next save's operations.
    int Prepare(bool withHistory) {
        fs.files.clear();
        fs.Reset(FakeFileSystem::Mode::Normal, -1);
        if (withHistory) {
            EXPECT_TRUE(store.Write(path, Record(1)));
            EXPECT_TRUE(store.Write(path, Record(2)));
        }
        // Kept so that the trial save below can be undone. The caller then repeats the same save
        // from the same files, this time with a fault at a known position.
        const auto snapshot = fs.files;
        fs.Reset(FakeFileSystem::Mode::Normal, -1);
        EXPECT_TRUE(store.Write(path, Record(3)));
        // The trial save ran without faults, so this is the number of changing operations in a
        // complete save, and the positions 0 to n - 1 are the ones to test.
        const int n = static_cast<int>(fs.ops.size());
        fs.files = snapshot;
        return n;
    }
    static ThePlayerData Record(int gems) {
        ThePlayerData r;
        r.iGem = gems;
        return r;
    }
    // Looks at every file, the temporary and backup ones included, since an interrupted save may
    // leave any of them behind.
    void ExpectNoPlainXmlOnDisk() {
        for (const auto& [name, bytes] : fs.files) EXPECT_EQ(bytes.find("<?xml"), std::string::npos) << name;
    }
};

TEST_F(InterruptedSave, AFailureAtAnyStepKeepsThePreviousSave) {
    for (bool history : {true, false}) {
        const int ops = Prepare(history);
        // Makes sure the loop below has enough steps to go through. A save over an earlier one
        // also has to make the backup, so it needs more operations than a first save.
        ASSERT_GE(ops, history ? 5 : 3);
        for (int k = 0; k < ops; ++k) {
            // Each round changes the files, so the starting state is built again before the next
            // fault.
            Prepare(history);
            fs.Reset(FakeFileSystem::Mode::FailAt, k);
            SCOPED_TRACE("failing op " + std::to_string(k));
            const long lines = eng::Debug::LineCount();
            const bool ok = store.Write(path, Record(3));
            // Operations are recorded before their result is decided, so the failing one is in the
            // list under index k. The size check covers a save that ended before reaching it.
            const std::string failed = fs.ops.size() > static_cast<size_t>(k) ? fs.ops[static_cast<size_t>(k)] : "";
            EXPECT_EQ(eng::Debug::LineCount(), lines + 1) << eng::Debug::LastLine();
            ExpectNoPlainXmlOnDisk();
            // The fault is switched off before reading, because setting a bad file aside is also a
            // changing operation and must not be hit.
            fs.Reset(FakeFileSystem::Mode::Normal, -1);
            auto r = store.Read(path);
            if (ok) {
                // Only a failed hard link can be worked around (by a copy).
                EXPECT_EQ(failed.rfind("link ", 0), 0u) << failed;
                ASSERT_NE(r.record, nullptr);
                EXPECT_EQ(r.record->iGem, 3);
            } else if (!history) {
                // Nothing was ever saved: either no file yet, or the new one already in place.
                EXPECT_TRUE(r.outcome == SaveStore::Outcome::NoFile || r.outcome == SaveStore::Outcome::Loaded);
            } else {
                ASSERT_NE(r.record, nullptr) << failed;
                // Both values are allowed because a step after the final rename can fail too. The
                // save then reports failure although the new record is already in place. Whichever
                // it is, it must come from the main file and not from the backup.
                EXPECT_TRUE(r.record->iGem == 2 || r.record->iGem == 3);
                EXPECT_EQ(r.outcome, SaveStore::Outcome::Loaded);
            }
        }
    }
}

TEST_F(InterruptedSave, ACrashAtAnyStepLeavesTheOldOrTheNewRecord) {
    const int ops = Prepare(true);
    // Runs one step past the last operation on purpose: with k equal to ops nothing is lost, which
    // checks that an undisturbed save gives the new record.
    for (int k = 0; k <= ops; ++k) {
        Prepare(true);
        fs.Reset(FakeFileSystem::Mode::CrashAt, k);
        SCOPED_TRACE("crash at op " + std::to_string(k));
        // The result is ignored, because a lost operation can still report success here, and after
        // a power cut nobody would be left to see it. Only the files count.
        store.Write(path, Record(3));
        ExpectNoPlainXmlOnDisk();
        // The next start of the game.
        fs.Reset(FakeFileSystem::Mode::Normal, -1);
        auto r = store.Read(path);
        // Loaded rather than LoadedBackup: at no point may the main file be the half-written one,
        // since the cut write only touches the temporary file.
        EXPECT_EQ(r.outcome, SaveStore::Outcome::Loaded);
        ASSERT_NE(r.record, nullptr);
        // The rename is the second-last operation. If a save takes five, a crash at 3 loses the
        // rename and leaves 2 gems, while a crash at 4 loses only the step after it and the new 3
        // gems are there.
        EXPECT_EQ(r.record->iGem, k < ops - 1 ? 2 : 3) << "the rename over the save is the commit point";
    }
}

TEST_F(InterruptedSave, WithoutHardLinksTheBackupIsACopy) {
    // Link then returns false without recording an operation, as on a file system that has no hard
    // links. The save must still succeed and the backup must still hold the earlier record.
    fs.linkWorks = false;
    ASSERT_TRUE(store.Write(path, Record(1)));
    ASSERT_TRUE(store.Write(path, Record(2)));
    std::string why;
    EXPECT_EQ(store.ReadOne(SaveStore::BackupPath(path), why)->iGem, 1);
    EXPECT_EQ(store.ReadOne(path, why)->iGem, 2);
}

}  // namespace
