/*
 * Hands the link to the platform's share service first, then flags the menu manager as sharing;
 * with no menu manager the flag is skipped.
 */
#include "menu/ShareNetwork.h"

#include "menu/MenuManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/DeviceServices.h"

namespace rf {

void ShareNetwork::shareText() {
    DeviceServices::current().shareText(link);
    if (MenuManager* menu = MenuManager::instance.get()) menu->isSharing = true;
}

void ShareNetwork::describe(TypeBuilder<ShareNetwork>& t) {
    t.field("link", &ShareNetwork::link).method("shareText", &ShareNetwork::shareText);
}

}  // namespace rf
