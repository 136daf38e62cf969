#pragma once
// Addresses the error boxes point the player to; settings of the build.

inline constexpr const char* kSupportWebAddress = ZOVK_SUPPORT_WEB_ADDRESS;
inline constexpr const char* kSupportEmailAddress = ZOVK_SUPPORT_EMAIL_ADDRESS;
inline constexpr const char* kPhysicsDownloadAddress = ZOVK_PHYSICS_DOWNLOAD_ADDRESS;
