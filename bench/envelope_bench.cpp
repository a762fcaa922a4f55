// The cost of building and signing a request envelope, against the bare work inside it: one SHA-1
// and one Base64 encoding of the same bytes with OpenSSL. Prints the ratio of the two.
#include "KvrNestUtility.h"
#include "KvrSettings.h"

#include "RatioMain.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>

namespace {

// Built once and shared, so constructing the JSON is not part of the time measured after the first
// call.
const nlohmann::json& typicalBody()
{
    static const nlohmann::json body = {{"token", "9f86d081884c7d659a2feaa0c55ad015"},
                                        {"order_status", "2"},
                                        {"pageno", "0"},
                                        {"pagesize", "20"},
                                        {"pic_urls", {"upload/E621E1F8-C36C-495A-93FC-0C247A3E6E5F.jpg"}}};
    return body;
}

void envelope(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kvr::KvrNestUtility::requestArgumentWithBody(typicalBody(), "GetBuyerOrderList"));
}

// Everything before the loop is untimed preparation of the two inputs: the indented JSON for
// Base64 and the joined string for SHA-1.
void rawDigestAndBase64(benchmark::State& state)
{
    auto body = typicalBody();
    body["v_num"] = kvr::KvrSettings::current()->version;
    const std::string json = body.dump(2);
    const auto built = kvr::KvrNestUtility::requestArgumentWithBody(typicalBody(), "GetBuyerOrderList");
    std::vector<std::string> parts{kvr::KvrSettings::current()->signatureSecret};
    // The envelope's own values join the secret, are sorted and run together; the signature is
    // left out because it is not part of the digest's input.
    for (const auto& [key, value] : built)
        if (key != "signature")
            parts.push_back(value);
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const auto& part : parts)
        joined += part;

    // Base64 gives 4 characters for every 3 bytes begun, plus the terminating zero EVP_EncodeBlock
    // writes: 100 bytes need 4 * 34 + 1 = 137.
    std::string encoded(4 * ((json.size() + 2) / 3) + 1, '\0');
    unsigned char digest[SHA_DIGEST_LENGTH];
    for (auto _ : state) {
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), reinterpret_cast<const unsigned char*>(json.data()),
                        static_cast<int>(json.size()));
        SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
        benchmark::DoNotOptimize(encoded.data());
        benchmark::DoNotOptimize(digest);
    }
}

BENCHMARK(envelope);
BENCHMARK(rawDigestAndBase64);

} // namespace

int main(int argc, char** argv)
{
    // The two names must match the registered functions; if either did not run, no ratio is
    // printed. Times of 3000 and 1500 give 2.00x.
    return kvr::bench::runAndPrintRatio(argc, argv, "envelope", "rawDigestAndBase64", "envelope / raw SHA-1 + Base64");
}
