/*
 * Builds the service in stages and then serves it. The constructor makes the server and the ticket
 * store; prepare() does what can fail, from the folders through keys and port to the first
 * release, and connects the routes last. The parts share m_context, which is declared first and so
 * outlives them. printStartLines() and run() need a prepare() that returned true.
 */
#include "Service.h"

#include "ApiRoutes.h"
#include "BoundedServer.h"
#include "ContentRoutes.h"
#include "ControlRoutes.h"
#include "DownloadTickets.h"
#include "EndpointFaults.h"
#include "OAuthServer.h"
#include "UpdateFeed.h"

#include <QDir>

#include <httplib.h>

#include <cstdio>

namespace {
constexpr int kWorkerThreads = 16;
constexpr size_t kMaxBodyBytes = size_t{1024} * 1024;
} // namespace

// The deadline is read in the initialiser list, before the body moves the options away. The
// context is constructed before the tickets, so its clock already exists.
Service::Service(ServiceOptions options)
    : m_server(std::make_unique<BoundedServer>(std::chrono::seconds(options.requestDeadline), kMaxBodyBytes))
    , m_tickets(std::make_unique<DownloadTickets>(m_context.clock)) {
    m_context.options = std::move(options);
}

Service::~Service() = default;

bool Service::prepare() {
    const QDir data(m_context.options.dataPath);
    if (!data.mkpath(QStringLiteral("keys")) || !data.mkpath(QStringLiteral("archives"))) {
        m_error = QStringLiteral("Cannot create the data folder %1.").arg(data.absolutePath());
        return false;
    }
    QFile::setPermissions(data.filePath(QStringLiteral("keys")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto publisher = MinisignKey::loadOrCreate(data.filePath(QStringLiteral("keys/publisher.key")), &m_error);
    // The update key is tried only after the publisher key has loaded, so m_error keeps the first
    // failure.
    auto update = publisher ? MinisignKey::loadOrCreate(data.filePath(QStringLiteral("keys/update.key")), &m_error)
                            : std::nullopt;
    if (!publisher || !update)
        return false;
    m_context.publisherKey = *publisher;
    m_context.updateKey = *update;
    m_context.archives = std::make_unique<ArchiveBuilder>(data.filePath(QStringLiteral("archives")),
                                                          m_context.publisherKey, m_context.artwork);
    // The feed keeps a reference to the key, so it gets the context's member, already filled, not
    // the local one.
    m_context.feed = std::make_unique<UpdateFeed>(data.filePath(QStringLiteral("client")), m_context.updateKey);

    // Port 0 lets the system pick a free port; a fixed one, say 8080, gives 8080 when the bind
    // works and -1 when it fails.
    const int port = m_context.options.port == 0
                         ? m_server->bind_to_any_port("127.0.0.1")
                         : (m_server->bind_to_port("127.0.0.1", m_context.options.port) ? m_context.options.port : -1);
    if (port <= 0) {
        m_error = QStringLiteral("Cannot listen on 127.0.0.1:%1.").arg(m_context.options.port);
        return false;
    }
    m_context.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    if (!m_context.feed->publish(QStringLiteral("1.0.0"), QStringLiteral("1"),
                                 QStringLiteral("The first release of Quorvane."), &m_error))
        return false;

    // httplib takes ownership of the pool returned here.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    m_server->setDownWhile([this] { return EndpointFaults::serviceDown(m_context.faults, m_context.clock); });
    m_oauth = std::make_unique<OAuthServer>(m_context);
    m_api = std::make_unique<ApiRoutes>(m_context, *m_oauth, *m_tickets);
    m_content = std::make_unique<ContentRoutes>(m_context, *m_tickets);
    m_control = std::make_unique<ControlRoutes>(m_context);
    m_oauth->registerRoutes(*m_server);
    m_api->registerRoutes(*m_server);
    m_content->registerRoutes(*m_server);
    m_control->registerRoutes(*m_server);
    return true;
}

void Service::printStartLines() const {
    std::printf("Base URL: %s\n", qPrintable(m_context.baseUrl));
    std::printf("Publisher key: %s\n", qPrintable(m_context.publisherKey.publicKeyLine()));
    std::printf("Update feed: %s%s\n", qPrintable(m_context.baseUrl), qPrintable(UpdateFeed::feedPath()));
    std::printf("Update key: %s\n", qPrintable(m_context.updateKey.publicKeyLine()));
    // Piped output is fully buffered and run() blocks, so without the flush a reader could wait
    // for these lines.
    std::fflush(stdout);
}

bool Service::run() {
    return m_server->listen_after_bind();
}
