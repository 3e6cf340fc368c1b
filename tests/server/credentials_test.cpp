// Tokens and their digests: SHA-256 against published vectors, the shape of what is issued, and
// what a bearer header may be.
#include "server/credentials.h"

#include <gtest/gtest.h>

#include <set>

#include "server/sha256.h"

namespace server {
namespace {

// Follows a token from issue to check: NewCredentials() makes it, BearerToken() takes it out of a
// header, TokenPlayer() reads the player id from it, and SameDigest() compares digests. A token is
// 16 lower-case hex digits of id, a dot and 64 of secret, 81 characters in all.
TEST(Sha256Test, MatchesThePublishedVectors) {
  const struct {
    std::string input, digest;
  } vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string("\0\x01", 2), "b413f47d13ee2fe6c845b2ee141af81de858df4ec549a58b7970bb96645bc8d2"},
  };
  for (const auto& v : vectors) EXPECT_EQ(Sha256Hex(v.input), v.digest) << v.input.substr(0, 20);
}

TEST(CredentialsTest, IssuedTokensAreWellFormedAndNeverRepeat) {
  std::set<std::string> ids, tokens;
  for (int i = 0; i < 200; ++i) {
    const Credentials made = NewCredentials();
    EXPECT_TRUE(IsPlayerId(made.id)) << made.id;
    const auto named = TokenPlayer(made.token);
    ASSERT_TRUE(named) << made.token;
    EXPECT_EQ(*named, made.id);
    ids.insert(made.id);
    // Skips the 16 digits of id and the dot, so the secrets are compared alone; a repeated secret
    // would otherwise hide behind differing ids.
    tokens.insert(made.token.substr(17));
  }
  EXPECT_EQ(ids.size(), 200u);
  EXPECT_EQ(tokens.size(), 200u);
}

TEST(CredentialsTest, OnlyAWellFormedBearerTokenNamesAPlayer) {
  const std::string id = "0123456789abcdef", secret(64, 'a');
  EXPECT_EQ(BearerToken("Bearer " + id + "." + secret), id + "." + secret);
  // The scheme's case counts, nothing may precede it, and a token must follow the space.
  for (const char* header : {"", "Bearer", "Bearer ", "bearer x", "Basic x", " Bearer x"})
    EXPECT_FALSE(BearerToken(header)) << header;
  // Most bad rows break one rule each. Two keep the full 81 characters, so length alone cannot
  // reject them: the one with its dot a place early (15 + 2 + 64) and the one made only of dots.
  const struct {
    std::string token;
    bool names;
  } tokens[] = {
      {id + "." + secret, true},
      {id + "-" + secret, false},
      {id + "." + secret + "a", false},
      {id + "." + secret.substr(1), false},
      {"0123456789ABCDEF." + secret, false},
      {id + "." + std::string(63, 'a') + "g", false},
      {id.substr(1) + ".a" + secret, false},
      {std::string(id.size() + 1 + secret.size(), '.'), false},
  };
  for (const auto& t : tokens) EXPECT_EQ(TokenPlayer(t.token).has_value(), t.names) << t.token;
}

TEST(CredentialsTest, DigestsCompareWhole) {
  const std::string digest = TokenDigest("x");
  EXPECT_TRUE(SameDigest(digest, TokenDigest("x")));
  EXPECT_FALSE(SameDigest(digest, TokenDigest("y")));
  std::string lastDiffers = digest;
  // Flipping the lowest bit always changes the character, so only a comparison that reaches the
  // end tells the two apart.
  lastDiffers.back() ^= 1;
  EXPECT_FALSE(SameDigest(digest, lastDiffers));
  // A 63-character prefix agrees as far as it goes, so the lengths must count too.
  EXPECT_FALSE(SameDigest(digest, digest.substr(0, 63)));
  EXPECT_FALSE(SameDigest("", digest));
}

}  // namespace
}  // namespace server
