#pragma once
// Whether a contact that a bullet's sweep found counts: the current level's team matrix may let
// two teams pass through each other.
class CEntity;

// The other entity may be null (a hit shape that belongs to no entity).
bool BulletContactCounts(const CEntity& bullet, const CEntity* other);
