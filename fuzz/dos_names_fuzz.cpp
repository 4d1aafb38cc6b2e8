// Feeds arbitrary text to the DOS name layer: 8.3 short forms and their
// aliases, FCB patterns and wildcard matching, names cut for creating.
// Whatever the text, nothing may touch memory it does not own, and the
// rules the DOS view relies on must hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzRequire.h"
#include "platform/dos/DosNames.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string pattern = in.ConsumeRandomLengthString(40);
    // A directory listing: distinct names in byte order.
    std::set<std::string> listing;
    while (in.remaining_bytes() > 0 && listing.size() < 16) listing.insert(in.ConsumeRandomLengthString(40));
    const std::vector<std::string> hostNames(listing.begin(), listing.end());

    // "*.*" takes every name; a name matches itself when it has no wildcard.
    const std::vector<std::string> shorts = platform::dosnames::shortNames(hostNames);
    require(shorts.size() == hostNames.size());
    std::set<std::string> distinct;
    for (const std::string& s : shorts) {
        if (s.empty()) continue;
        require(s.size() <= 12);
        require(platform::dosnames::upperCase(s) == s);
        distinct.insert(s);
        require(platform::dosnames::matches("*.*", s));
        if (!platform::dosnames::hasWildcards(s)) require(platform::dosnames::matches(s, s));
    }
    require(distinct.size() == static_cast<size_t>(std::count_if(shorts.begin(), shorts.end(),
                                                                 [](const std::string& s) { return !s.empty(); })));
    // Every name shows under a legal 8.3 name: its own form when it fits and
    // no earlier name took that form, else its preferred alias unless a
    // name that fits or an earlier name holds that already.
    std::set<std::string> formsSoFar;
    for (size_t i = 0; i < hostNames.size(); ++i) {
        require(platform::dosnames::shortForm(shorts[i]) == shorts[i]);
        const std::string form = platform::dosnames::shortForm(hostNames[i]);
        if (!form.empty() && formsSoFar.insert(form).second) {
            require(shorts[i] == form);
            continue;
        }
        const std::string preferred = platform::dosnames::preferredAlias(hostNames[i]);
        if (shorts[i] == preferred) continue;
        bool held = false;
        for (size_t j = 0; j < hostNames.size() && !held; ++j) {
            held =
                j != i && shorts[j] == preferred && (j < i || platform::dosnames::shortForm(hostNames[j]) == preferred);
        }
        require(held);
    }
    for (const std::string& host : hostNames) {
        (void)platform::dosnames::shortForm(host);
        const std::string created = platform::dosnames::creatableName(host);
        require(created.size() <= 12);
        (void)platform::dosnames::matches(pattern, platform::dosnames::upperCase(host));
        (void)platform::dosnames::isNulDevice(host);
        (void)platform::dosnames::isPrinterDevice(host);
    }
    (void)platform::dosnames::fcbPattern(pattern);
    (void)platform::dosnames::fcbName(pattern);
    return 0;
}
