#pragma once

#include <QString>

// Why the loopback listener produced no redirect (OAuthLoopbackServer::ServerError).
enum class LoopbackServerError { listenFailed, timedOut, cancelled };

QString description(LoopbackServerError error);
