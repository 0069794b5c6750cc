#include "services/link_service.h"

#include "services/store_links.h"

namespace barricade {

void LinkService::Awake() {
    if (!ILinks::Instance) ILinks::Instance = this;
}

void LinkService::OnDestroy() {
    if (ILinks::Instance == this) ILinks::Instance = nullptr;
}

bool LinkService::RateMyGame() { return StoreLinks::RateMyGame(); }

bool LinkService::ShowFB() { return StoreLinks::ShowFB(); }

}  // namespace barricade
