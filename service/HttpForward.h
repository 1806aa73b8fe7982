#pragma once

// The HTTP library's types as the service's headers name them; only the .cpp files include the library.
namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib
