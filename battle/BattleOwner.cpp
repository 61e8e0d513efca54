/*
 * Drops the owner when the id is out of range; logs a null owner only inside it.
 */
#include "battle/BattleOwner.h"

#include "engine/core/Log.h"

BattleOwner* BattleOwner::toCall(BattleOwner* owner, int ownerSceneId, const char* overlay)
{
    if (!isOwnerSceneId(ownerSceneId))
        return nullptr;
    if (!owner)
        engine::Log::line("%s: no owner was set for owner id %d", overlay, ownerSceneId);
    return owner;
}
