// Linked into programs that carry the sockets themselves (the tests): they need no module.
#include "transports.h"

namespace {
const bool provided = (transport::Provide(gridlocTransports()), true);
} // namespace
