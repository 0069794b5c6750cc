/*
 * Lists the component as ILinks::Instance on Awake and withdraws it on OnDestroy; both page calls
 * go straight to StoreLinks and return its answer.
 */
#include "services/link_service.h"

#include "engine/core/single_instance.h"
#include "services/store_links.h"

namespace barricade {

void LinkService::Awake() {
    eng::ClaimInstance(ILinks::Instance, this, false, eng::OnDuplicate::StayUnlisted);
}

void LinkService::OnDestroy() {
    eng::ReleaseInstance(ILinks::Instance, this);
}

bool LinkService::RateMyGame() { return StoreLinks::RateMyGame(); }

bool LinkService::ShowFB() { return StoreLinks::ShowFB(); }

}  // namespace barricade
