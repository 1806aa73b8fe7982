/*
 * Reads reachability and metering from Qt's network information, loading a backend on the first
 * read if the process has none. Each fact is taken only when the backend supports it; otherwise
 * its default stands.
 */
#include "NetworkConditions.h"

#include <QNetworkInformation>

namespace {
class SystemNetworkConditions : public NetworkConditions {
public:
    NetworkState read() override {
        using Feature = QNetworkInformation::Feature;
        // The window may have loaded a backend for its reachability already; only one can be loaded.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByName(u"networkmanager");
        NetworkState state;
        const QNetworkInformation* information = QNetworkInformation::instance();
        if (!information)
            return state;
        // Only Disconnected counts as offline, so Unknown or Local still reads as online.
        if (information->supports(Feature::Reachability))
            state.online = information->reachability() != QNetworkInformation::Reachability::Disconnected;
        if (information->supports(Feature::Metered))
            state.metered = information->isMetered();
        return state;
    }
};
} // namespace

NetworkConditions& NetworkConditions::system() {
    // Built on the first call and shared by every caller.
    static SystemNetworkConditions conditions;
    return conditions;
}
