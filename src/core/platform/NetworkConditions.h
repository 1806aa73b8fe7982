#pragma once

// What the network lets a background run do now. Unknown facts count as no objection: a machine
// whose network state cannot be read is taken as online and not metered.
struct NetworkState {
    bool online = true;
    bool metered = false;
};

// Where a background run reads the network's state; tests hand in their own.
class NetworkConditions {
public:
    virtual ~NetworkConditions() = default;
    virtual NetworkState read() = 0;

    // The system's: QNetworkInformation with the NetworkManager backend (reachability and the
    // metered flag); a backend already loaded by the process is used as it is.
    static NetworkConditions& system();
};
