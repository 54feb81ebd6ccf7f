#include "platform/http/request_rules.h"
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include "services/server/certificate_authority.h"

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
    EXPECT_FALSE(canBeSent({{"Good", "one"}, header}))
        << header.name << ": " << header.value.view();
  }
}

TEST(RequestRulesTest, RedirectsLeadNowhereOutsideTheOrigin) {
  const std::tuple<int, const char*, const char*> cases[]{
      {302, "/b", "https://a.example/b"},
      {301, "b?c", "https://a.example/x/b?c"},
      {303, "https://A.example:443/b", "https://a.example:443/b"},
      {307, "https://a.example:444/", nullptr},
      {308, "https://b.example/", nullptr},
      {302, "//b.example/", nullptr},
      {302, "http://a.example/", nullptr},
      {302, "https://me:secret@a.example/", nullptr},
      {302, "", nullptr},
      {300, "/b", nullptr},
      {305, "https://a.example/", nullptr}};
  const QUrl from("https://a.example/x/y");
  for (const auto& [status, location, expected] : cases) {
    EXPECT_EQ(allowedRedirect(status, from, QUrl(QString(location))).value_or(QUrl()),
              QUrl(expected))
        << status << " to " << location;
  }
}

TEST(RequestRulesTest, ACertificateNamesItsHostsByAlternativeNamesAlone) {
  const services::CertificateAuthority authority;
  const auto certificateOf = [&](const char* names) {
    const auto context = authority.makeServerContext(names);
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> text(BIO_new(BIO_s_mem()), BIO_free_all);
    PEM_write_bio_X509(text.get(), SSL_CTX_get0_certificate(context.get()));
    char* bytes = nullptr;
    const auto size = BIO_get_mem_data(text.get(), &bytes);
    return QSslCertificate(QByteArray(bytes, size));
  };
  const std::tuple<const char*, const char*, bool> cases[]{
      {"DNS:b.example", "localhost", false},
      {"DNS:a.example", "A.example", true},
      {"DNS:b.example,DNS:a.example", "a.example", true},
      {"DNS:*.example.org", "a.example.org", true},
      {"DNS:*.example.org", "a.b.example.org", false},
      {"DNS:*.example.org", "example.org", false},
      {"DNS:*.org", "example.org", false},
      {"IP:127.0.0.1", "127.0.0.1", true},
      {"DNS:127.0.0.1", "127.0.0.1", false},
      {"IP:127.0.0.1", "127.0.0.2", false}};
  for (const auto& [names, host, expected] : cases) {
    EXPECT_EQ(namesHost(certificateOf(names), host), expected) << names << " for " << host;
  }
}

}}  // namespace orvane::test
