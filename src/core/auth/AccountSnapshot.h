#pragma once

#include "EntitlementsResponse.h"
#include "MeResponse.h"

#include <QString>

#include <optional>

// The profile and entitlements last read from the service, kept beside the stored sign-in so that
// a start without the service still shows who is signed in and what the membership was. No token
// or other secret is in it; the file is readable by its owner only, since it names the member.
// Unreadable or foreign data counts as absent.
struct AccountSnapshot {
    MeResponse profile;
    std::optional<EntitlementsResponse> entitlements;

    static QString filePath();
    static std::optional<AccountSnapshot> load();
    // Replaces the profile; the entitlements stay only when they belong to the same user.
    static void saveProfile(const MeResponse& profile);
    // Ignored without a saved profile: entitlements alone name no one.
    static void saveEntitlements(const EntitlementsResponse& entitlements);
    static void clear();

    friend bool operator==(const AccountSnapshot&, const AccountSnapshot&) = default;
};
