#include "platform/http/request_rules.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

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
  const std::vector<HttpHeader> refused = {
      {"X", "a\r\nY: b"}, {"X", "a\n"}, {"X", "\r"}, {"X", "a\0b"s},
      {"", "a"},          {"X Y", "a"}, {"X:", "a"}, {"X\n", "a"},
  };
  for (const HttpHeader& header : refused) {
    EXPECT_FALSE(canBeSent({{"Good", "one"}, header})) << header.name << ": " << header.value;
  }
}

TEST(RequestRulesTest, RedirectsLeadWhereHttpsAndTheHeadersMayGo) {
  struct Case {
    int status;
    const char* location;
    const char* withHeaders;  ///< where it leads; null: it is not followed
    const char* withoutHeaders;
  };
  const Case cases[] = {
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
      {305, "https://a.example/", nullptr, nullptr},
  };
  const QUrl from("https://a.example/x/y");
  for (const Case& c : cases) {
    for (const bool hasHeaders : {true, false}) {
      SCOPED_TRACE(std::to_string(c.status) + " to " + c.location);
      const char* const expected = hasHeaders ? c.withHeaders : c.withoutHeaders;
      const auto target = allowedRedirect(c.status, from, QUrl(QString(c.location)), hasHeaders);
      EXPECT_EQ(target.value_or(QUrl()), QUrl(expected));
    }
  }
}

/// An error whose kinds have no `badURL`.
struct PlainError {
  enum class Kind { transport, badServerResponse, decoding, cancelled };
  Kind kind;
  HttpFailure failure = HttpFailure::other;

  bool operator==(const PlainError&) const = default;
};

TEST(AnswerTest, IsABodyOrTheCallersFailure) {
  using Kind = PlainError::Kind;
  using Body = std::expected<std::string, PlainError>;
  const auto answer = [](int status) { return HttpResponse{.status = status, .body = "b"}; };
  const std::pair<HttpResult, Body> cases[]{
      {answer(200), "b"},
      {answer(299), "b"},
      {answer(199), std::unexpected(PlainError{Kind::badServerResponse})},
      {answer(300), std::unexpected(PlainError{Kind::badServerResponse})},
      {std::unexpected(HttpFailure::cancelled), std::unexpected(PlainError{Kind::cancelled})},
      {std::unexpected(HttpFailure::invalidUrl),
       std::unexpected(PlainError{Kind::transport, HttpFailure::invalidUrl})},
      {std::unexpected(HttpFailure::timedOut),
       std::unexpected(PlainError{Kind::transport, HttpFailure::timedOut})},
  };
  for (const auto& [result, body] : cases) {
    EXPECT_EQ(bodyOf<PlainError>(result), body) << (result ? result->status : 0);
  }
}

}  // namespace
}  // namespace orvane::test
