// The SIMD and word tricks of simd.h (and the XML byte tests built on them in scan.h) against
// their scalar twins: on every byte value, at every alignment, on lengths around 16 and 64, and
// on random bytes.

#include "simd.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "scan.h"
#include "text_encoding.h"

namespace zerft {
namespace {

namespace scalar = simd::scalar;

// Blocks of sixteen bytes to test an operation on: every byte value (in 16 blocks), the byte
// values around the bounds the tricks depend on, and random bytes.
std::vector<std::array<char, 16>> TestBlocks() {
  std::vector<std::array<char, 16>> blocks;
  for (int first = 0; first < 256; first += 16) {
    std::array<char, 16> block{};
    for (int k = 0; k < 16; ++k) block[k] = static_cast<char>(first + k);
    blocks.push_back(block);
  }
  const std::array<unsigned char, 16> edges = {0x00, 0x1F, 0x20, 0x21, 0x2F, 0x30, 0x39, 0x3A,
                                               0x7F, 0x80, 0x81, 0xB9, 0xBA, 0xEF, 0xFE, 0xFF};
  std::array<char, 16> edge{};
  for (int k = 0; k < 16; ++k) edge[k] = static_cast<char>(edges[k]);
  blocks.push_back(edge);
  std::mt19937 random(16);
  for (int n = 0; n < 200; ++n) {
    std::array<char, 16> block{};
    for (char& ch : block) ch = static_cast<char>(random());
    blocks.push_back(block);
  }
  return blocks;
}

std::uint32_t NativeMask(simd::Bytes16 test) { return simd::Mask(test); }
std::uint32_t ScalarMask(scalar::Bytes16 test) { return scalar::Mask(test); }

TEST(Simd, EachOperationOfSixteenBytesIsItsScalarTwin) {
  const auto blocks = TestBlocks();
  for (const auto& block : blocks) {
    const char* at = block.data();
    const simd::Bytes16 bytes = simd::Bytes16::Load(at);
    const scalar::Bytes16 twin = scalar::Bytes16::Load(at);
    // Mask of the bytes themselves: their top bits.
    ASSERT_EQ(NativeMask(bytes), ScalarMask(twin));
    for (int value = 0; value < 256; ++value) {
      const auto ch = static_cast<char>(value);
      const auto byte = static_cast<unsigned char>(value);
      ASSERT_EQ(NativeMask(simd::Equal(bytes, ch)), ScalarMask(scalar::Equal(twin, ch))) << value;
      ASSERT_EQ(NativeMask(simd::AtMost(bytes, byte)), ScalarMask(scalar::AtMost(twin, byte)))
          << value;
      ASSERT_EQ(NativeMask(simd::SignedBelow(bytes, ch)), ScalarMask(scalar::SignedBelow(twin, ch)))
          << value;
      ASSERT_EQ(NativeMask(simd::Bytes16::Splat(ch)), ScalarMask(scalar::Bytes16::Splat(ch)));
    }
  }
  // Every range of InRange's contract, on the blocks of every byte value.
  for (std::size_t b = 0; b < 16; ++b) {
    const simd::Bytes16 bytes = simd::Bytes16::Load(blocks[b].data());
    const scalar::Bytes16 twin = scalar::Bytes16::Load(blocks[b].data());
    for (int low = 0; low < 256; ++low) {
      for (int high = low; high < 256 && high - low < 255; ++high) {
        const auto l = static_cast<unsigned char>(low);
        const auto h = static_cast<unsigned char>(high);
        ASSERT_EQ(NativeMask(simd::InRange(bytes, l, h)), ScalarMask(scalar::InRange(twin, l, h)))
            << low << ".." << high;
      }
    }
  }
  // The logic of lanes, on raw bytes too (a test may be or-ed with the bytes themselves).
  for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
    const simd::Bytes16 a = simd::Bytes16::Load(blocks[k].data());
    const simd::Bytes16 b = simd::Bytes16::Load(blocks[k + 1].data());
    const scalar::Bytes16 ta = scalar::Bytes16::Load(blocks[k].data());
    const scalar::Bytes16 tb = scalar::Bytes16::Load(blocks[k + 1].data());
    ASSERT_EQ(NativeMask(simd::Or(a, b)), ScalarMask(scalar::Or(ta, tb)));
    ASSERT_EQ(NativeMask(simd::And(a, b)), ScalarMask(scalar::And(ta, tb)));
    ASSERT_EQ(NativeMask(simd::Except(a, b)), ScalarMask(scalar::Except(ta, tb)));
  }
}

TEST(Simd, ScalarOperationsAreWhatTheySay) {
  std::array<char, 16> block{};
  for (int k = 0; k < 16; ++k) block[k] = static_cast<char>(k == 0 ? 0x80 : 0x28 + 2 * k);
  const scalar::Bytes16 bytes = scalar::Bytes16::Load(block.data());
  // Bytes 0x80, 0x2A, 0x2C ... 0x46.
  EXPECT_EQ(scalar::Mask(bytes), 0x0001u);
  EXPECT_EQ(scalar::Mask(scalar::Equal(bytes, ',')), 0x0004u);
  EXPECT_EQ(scalar::Mask(scalar::InRange(bytes, '0', '9')), 0x01F0u);
  EXPECT_EQ(scalar::Mask(scalar::AtMost(bytes, 0x2C)), 0x0006u);
  EXPECT_EQ(scalar::Mask(scalar::SignedBelow(bytes, 0x2C)), 0x0003u);
  EXPECT_EQ(scalar::Mask(scalar::Except(scalar::AtMost(bytes, 0x30), scalar::Equal(bytes, ','))),
            0x001Au);
}

// A buffer of `size` bytes, each a value drawn from `values` or, when that is empty, any byte.
std::string RandomBytes(std::mt19937& random, std::size_t size, std::string_view values) {
  std::string bytes(size, '\0');
  for (char& ch : bytes) {
    ch = values.empty() ? static_cast<char>(random()) : values[random() % values.size()];
  }
  return bytes;
}

TEST(Simd, MasksOfSixtyFourBytesAreTheirScalarTwinsAtEveryAlignment) {
  std::mt19937 random(64);
  // Texts made mostly of the bytes looked for, and of any bytes.
  const std::vector<std::string_view> alphabets = {"", " <\r\n\t,)x\x80\xFF", "<o<<oo", "\r\n"};
  const std::vector<std::pair<char, char>> pairs = {{' ', '<'}, {',', ')'},     {'\r', '\n'},
                                                    {'<', 'o'}, {'\0', '\xFF'}, {'\x80', '\x7F'}};
  for (std::string_view alphabet : alphabets) {
    for (int round = 0; round < 20; ++round) {
      const std::string text = RandomBytes(random, 64 + 65, alphabet);
      for (std::size_t offset = 0; offset < 64; ++offset) {
        const char* at = text.data() + offset;
        for (const auto& [a, b] : pairs) {
          const simd::TwoValueMasks masks = simd::EqualMasks64(at, a, b);
          const simd::TwoValueMasks twin = scalar::EqualMasks64(at, a, b);
          ASSERT_EQ(masks.a, twin.a);
          ASSERT_EQ(masks.b, twin.b);
          const simd::TwoValueAndLowMasks low = simd::EqualAndLowMasks64(at, a, b);
          const simd::TwoValueAndLowMasks lowTwin = scalar::EqualAndLowMasks64(at, a, b);
          ASSERT_EQ(low.equal.a, lowTwin.equal.a);
          ASSERT_EQ(low.equal.b, lowTwin.equal.b);
          ASSERT_EQ(low.low, lowTwin.low);
          ASSERT_EQ(simd::PairMask64(at, a, b), scalar::PairMask64(at, a, b));
        }
        for (int most : {0, 13, 31, 127, 128, 255}) {
          const auto m = static_cast<unsigned char>(most);
          ASSERT_EQ(simd::AtMostMask64(at, m), scalar::AtMostMask64(at, m)) << most;
        }
      }
    }
  }
}

TEST(Simd, ScalarMasksOfSixtyFourBytesAreWhatTheySay) {
  std::string text(65, 'x');
  text[0] = '<';
  text[1] = 'o';
  text[10] = ' ';
  text[62] = '\x90';
  text[63] = '<';
  text[64] = 'o';  // byte 65: read by the pair mask alone
  EXPECT_EQ(scalar::PairMask64(text.data(), '<', 'o'), std::uint64_t{1} | std::uint64_t{1} << 63);
  const simd::TwoValueAndLowMasks masks = scalar::EqualAndLowMasks64(text.data(), ' ', '<');
  EXPECT_EQ(masks.equal.a, std::uint64_t{1} << 10);
  EXPECT_EQ(masks.equal.b, std::uint64_t{1} | std::uint64_t{1} << 63);
  EXPECT_EQ(masks.low, std::uint64_t{1} << 10 | std::uint64_t{1} << 62);
  EXPECT_EQ(scalar::AtMostMask64(text.data(), ' '), std::uint64_t{1} << 10);
}

// Words to test a word trick on: each byte value at each place among digits, among blanks and
// among each other, and random words.
std::vector<std::uint64_t> TestWords() {
  std::vector<std::uint64_t> words;
  for (std::uint64_t fill : {simd::kEachByte * '7', simd::kEachByte * '0', simd::kEachByte * '9',
                             simd::kEachByte * ' ', std::uint64_t{0}, ~std::uint64_t{0}}) {
    for (int place = 0; place < 8; ++place) {
      for (std::uint64_t value = 0; value < 256; ++value) {
        words.push_back((fill & ~(std::uint64_t{0xFF} << (8 * place))) | value << (8 * place));
      }
    }
  }
  std::mt19937_64 random(8);
  const std::string_view near = "0123456789/:\x2F\x3A\xB9\xBA\xFA\xFF\x00(),.-e ";
  for (int n = 0; n < 20000; ++n) {
    std::uint64_t word = random();
    if (n % 2 == 0) {
      for (int k = 0; k < 8; ++k) {
        word = (word & ~(std::uint64_t{0xFF} << (8 * k))) |
               std::uint64_t{static_cast<unsigned char>(near[random() % near.size()])} << (8 * k);
      }
    }
    words.push_back(word);
  }
  return words;
}

TEST(Simd, WordTricksAreTheirScalarTwins) {
  for (const std::uint64_t word : TestWords()) {
    ASSERT_EQ(simd::HasHighByte(word), scalar::HasHighByte(word)) << std::hex << word;
    ASSERT_EQ(simd::NonDigitBits(word), scalar::NonDigitBits(word)) << std::hex << word;
    ASSERT_EQ(simd::LeadingDigitCount(word), scalar::LeadingDigitCount(word)) << std::hex << word;
    ASSERT_EQ(simd::TrailingDigitCount(word), scalar::TrailingDigitCount(word)) << std::hex << word;
    for (int bound : {1, 0x20, 0x30, 0x7F, 0x80}) {
      const auto b = static_cast<unsigned char>(bound);
      ASSERT_EQ(simd::BelowFlags(word, b) != 0, scalar::BelowFlags(word, b) != 0)
          << std::hex << word << " " << bound;
    }
    for (char ch : {'\0', '&', '<', '"', '0', '\x7F', '\x80', '\xEF', '\xFF'}) {
      ASSERT_EQ(simd::EqualFlags(word, ch) != 0, scalar::EqualFlags(word, ch) != 0)
          << std::hex << word << " " << static_cast<int>(ch);
    }
  }
}

TEST(Simd, TheValueOfTheDigitsThatEndAWord) {
  std::mt19937 random(10);
  for (int n = 0; n < 20000; ++n) {
    char bytes[8];
    for (char& ch : bytes) ch = static_cast<char>(random());
    const int count = 1 + static_cast<int>(random() % 8);
    for (int k = 8 - count; k < 8; ++k) bytes[k] = static_cast<char>('0' + random() % 10);
    const std::uint64_t word = simd::LoadWord(bytes);
    const std::int64_t value = std::stoll(std::string(bytes + 8 - count, count));
    ASSERT_EQ(scalar::LastDigitsValue(word, count), value);
    ASSERT_EQ(simd::LastDigitsValue(word, count), value);
  }
  EXPECT_EQ(simd::LastDigitsValue(simd::LoadWord("99999999"), 8), 99999999);
  EXPECT_EQ(simd::TrailingDigitCount(simd::LoadWord("ab(01234")), 5);
  EXPECT_EQ(simd::LeadingDigitCount(simd::LoadWord("1234.5,6")), 4);
}

TEST(Simd, ShortBytesAreEqualAsMemcmpTellsAtEverySize) {
  std::mt19937 random(24);
  for (std::size_t size = 8; size <= 24; ++size) {
    const std::string a = RandomBytes(random, size, "ab");
    for (std::size_t place = 0; place < size; ++place) {
      std::string b = a;
      ASSERT_TRUE(simd::SameShortBytes(a.data(), b.data(), size));
      b[place] = b[place] == 'a' ? 'b' : 'a';
      ASSERT_FALSE(simd::SameShortBytes(a.data(), b.data(), size)) << size << " " << place;
    }
  }
}

TEST(Simd, ByteFoundWhereMemchrFindsItAtEverySizeAndPlace) {
  // The byte sought at each place of texts of every size around the blocks of sixteen, alone,
  // twice (the first counts) and absent; the others of every value, the sign bit too.
  std::mt19937 random(17);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const char sought : {'C', '\x80', '\0'}) {
    for (std::size_t size = 0; size <= 50; ++size) {
      std::string text(size + 1, '\0');
      for (char& ch : text) {
        do ch = static_cast<char>(byte(random));
        while (ch == sought);
      }
      const auto check = [&](const std::string& bytes, std::size_t from) {
        const char* at = bytes.data() + from;
        const auto* expected = static_cast<const char*>(std::memchr(at, sought, size - from));
        ASSERT_EQ(simd::FindByteBySixteen(at, sought, size - from), expected)
            << size << " " << from;
        ASSERT_EQ(simd::FindByte(at, sought, size - from), expected) << size << " " << from;
      };
      check(text, 0);
      for (std::size_t place = 0; place <= size; ++place) {  // at size: just past the end
        std::string with = text;
        with[place] = sought;
        check(with, 0);
        if (place + 3 < size) {
          with[place + 3] = sought;
          check(with, 0);
          check(with, place + 1);
        }
      }
    }
  }
}

TEST(Simd, BytesAreEqualAsMemcmpTellsAtEverySize) {
  // Bytes of every value, so that a difference in a top bit or a sign is seen too.
  std::mt19937 random(40);
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string a(size, '\0');
    for (char& ch : a) ch = static_cast<char>(byte(random));
    ASSERT_TRUE(simd::SameBytes(a.data(), std::string(a).data(), size)) << size;
    ASSERT_TRUE(simd::SameText(a, std::string(a)));
    for (std::size_t place = 0; place < size; ++place) {
      for (const int flip : {0x01, 0x80, 0xFF}) {
        std::string b = a;
        b[place] = static_cast<char>(b[place] ^ flip);
        ASSERT_EQ(simd::SameBytes(a.data(), b.data(), size),
                  std::memcmp(a.data(), b.data(), size) == 0)
            << size << " " << place;
        ASSERT_FALSE(simd::SameBytes(a.data(), b.data(), size)) << size << " " << place;
        ASSERT_FALSE(simd::SameText(a, b));
      }
    }
    // A text one byte longer, the same bytes up to its end, is another text.
    if (size > 0) {
      ASSERT_FALSE(simd::SameText(a, std::string_view(a).substr(0, size - 1)));
    }
  }
}

TEST(Simd, XmlSpecialBytesAreThoseOfTheByteTest) {
  const auto blocks = TestBlocks();
  for (const auto& block : blocks) {
    std::uint32_t anyHigh = 0;
    std::uint32_t onlyEf = 0;
    for (int k = 0; k < 16; ++k) {
      const auto ch = static_cast<unsigned char>(block[k]);
      anyHigh |= std::uint32_t{IsXmlSpecialByte<true>(ch)} << k;
      onlyEf |= std::uint32_t{IsXmlSpecialByte<false>(ch)} << k;
    }
    ASSERT_EQ(XmlSpecialMask16<true>(block.data()), anyHigh);
    ASSERT_EQ(XmlSpecialMask16<false>(block.data()), onlyEf);
    for (int word = 0; word < 2; ++word) {
      const char* at = block.data() + 8 * word;
      bool high = false;
      bool ef = false;
      for (int k = 0; k < 8; ++k) {
        high = high || IsXmlSpecialByte<true>(static_cast<unsigned char>(at[k]));
        ef = ef || IsXmlSpecialByte<false>(static_cast<unsigned char>(at[k]));
      }
      ASSERT_EQ(HasXmlSpecialByteInWord<true>(simd::LoadWord(at)), high);
      ASSERT_EQ(HasXmlSpecialByteInWord<false>(simd::LoadWord(at)), ef);
    }
  }
}

TEST(Simd, XmlSpecialByteAnywhereInTextsOfEveryLength) {
  // Each special byte, and a byte next to one, at each place of texts up to 80 bytes, read from
  // every alignment.
  std::string buffer(16 + 80, 'a');
  for (std::size_t size = 0; size <= 80; ++size) {
    for (std::size_t offset = 0; offset < 16; offset += 5) {
      std::string_view text(buffer.data() + offset, size);
      ASSERT_FALSE(HasXmlSpecialByte<true>(text));
      ASSERT_FALSE(HasXmlSpecialByte<false>(text));
      for (std::size_t place = 0; place < size; ++place) {
        for (char ch : {'\n', '\0', '&', '<', '>', '"', '\xEF', '\xD0', '\x7F', '%'}) {
          char& at = buffer[offset + place];
          at = ch;
          const auto byte = static_cast<unsigned char>(ch);
          ASSERT_EQ(HasXmlSpecialByte<true>(text), IsXmlSpecialByte<true>(byte)) << size << place;
          ASSERT_EQ(HasXmlSpecialByte<false>(text), IsXmlSpecialByte<false>(byte)) << size << place;
          at = 'a';
        }
      }
    }
  }
}

TEST(Simd, Utf8AtEveryPlaceAroundTheBlocks) {
  // A two-byte sequence, a lone continuation byte and a cut sequence at each place of ASCII
  // texts around the 8- and 16-byte steps.
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t place = 0; place < size; ++place) {
      std::string text(size, 'x');
      text[place] = '\x80';
      ASSERT_FALSE(IsUtf8(text)) << size << " " << place;
      text[place] = '\xD0';
      ASSERT_FALSE(IsUtf8(text)) << size << " " << place;
      if (place + 1 < size) {
        text[place + 1] = '\x96';
        ASSERT_TRUE(IsUtf8(text)) << size << " " << place;
      }
    }
  }
}

}  // namespace
}  // namespace zerft
