/*
 * Reports on standard error that campaigns are not ready and returns 1.
 */
#include <cstdio>
#include <string>

#include "app/simulate.h"

namespace barricade {

int RunCampaign(const AppOptions&, const std::string&, uint64_t, int) {
    std::fprintf(stderr, "barricade: campaign not ready\n");
    return 1;
}

}  // namespace barricade
