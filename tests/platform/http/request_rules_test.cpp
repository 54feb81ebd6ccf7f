#include "platform/http/request_rules.h"
#include <gtest/gtest.h>

namespace orvane::test { namespace {

TEST(RequestRulesTest, OnlyAbsoluteHttpsUrlsAreAccepted) {
  for (const char* url : {"https://pool.example", "HTTPS://pool.example:8443/", "https://[::1]/"}) {
    EXPECT_TRUE(httpsUrl(url)) << url;
  }
  for (const char* url :
       {"", "pool.example/a", "//pool.example/a", "http://pool.example/", "https:///a",
        "https:pool.example", "https://pool.example:99999/", "https://pool example/",
        "https://pool.example/a b", "https://pool.example/\r\nX: y", "https://me@pool.example/"}) {
    EXPECT_FALSE(httpsUrl(url)) << url;
  }
  const std::string asWritten = "https://pool.example/a//b/%2F/?from=2000-01-01&to=%2B";
  EXPECT_EQ(httpsUrl(asWritten)->toEncoded().toStdString(), asWritten);
}

TEST(RequestRulesTest, HeadersThatCouldSmuggleOthersAreNotSent) {
  using namespace std::string_literals;
  EXPECT_TRUE(canBeSent({}));
  EXPECT_TRUE(canBeSent({{"Pool-Auth-Token", ""}, {"X", "blanks and ünïcode: fine"}}));
  for (const HttpHeader& header : {HttpHeader{"X", "a\n"},
                                   {"X", "\r"},
                                   {"X", "a\0b"s},
                                   {"", "a"},
                                   {"X Y", "a"},
                                   {"X:", "a"},
                                   {"X\n", "a"}}) {
    EXPECT_FALSE(canBeSent({{"Good", "one"}, header})) << header.name << ": " << header.value;
  }
}

TEST(RequestRulesTest, RedirectsLeadWhereHttpsAndTheHeadersMayGo) {
  // Where it leads with and without headers of one's own; null: it is not followed.
  const std::tuple<int, const char*, const char*, const char*> cases[]{
      {302, "/b", "https://a.example/b", "https://a.example/b"},
      {301, "b?c", "https://a.example/x/b?c", "https://a.example/x/b?c"},
      {303, "https://A.example:443/b", "https://a.example:443/b", "https://a.example:443/b"},
      {307, "https://a.example:444/", nullptr, "https://a.example:444/"},
      {308, "https://b.example/", nullptr, "https://b.example/"},
      {302, "//b.example/", nullptr, "https://b.example/"},
      {302, "http://a.example/", nullptr, nullptr},
      {302, "https://me:secret@a.example/", nullptr, nullptr},
      {302, "", nullptr, nullptr},
      {300, "/b", nullptr, nullptr},
      {305, "https://a.example/", nullptr, nullptr}};
  const QUrl from("https://a.example/x/y");
  for (const auto& [status, location, withHeaders, withoutHeaders] : cases) {
    SCOPED_TRACE(std::to_string(status) + " to " + location);
    const QUrl to{QString(location)};
    EXPECT_EQ(allowedRedirect(status, from, to, true).value_or(QUrl()), QUrl(withHeaders));
    EXPECT_EQ(allowedRedirect(status, from, to, false).value_or(QUrl()), QUrl(withoutHeaders));
  }
}

}}  // namespace orvane::test
