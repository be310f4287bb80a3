#include "transports.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {
transport::Factory* provided = nullptr;
} // namespace

namespace transport {

void Provide(Factory* factory) { provided = factory; }

Factory* Transports(QString* error)
{
    if (provided)
        return provided;
    // Beside the program as installed (and as the build tree lays it out): never a
    // path from the environment or the network.
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/" GLOBO_TRANSPORTS_MODULE));
    static Factory* loaded = [] {
        using Entry = Factory* (*)();
        const auto entry = reinterpret_cast<Entry>(module.resolve("gridlocTransports"));
        return entry ? entry() : nullptr;
    }();
    if (!loaded && error)
        *error = module.errorString();
    return loaded;
}

std::unique_ptr<Stream> OpenStream(Stream::Events events, QString* error)
{
    Factory* factory = Transports(error);
    return factory ? factory->stream(std::move(events)) : nullptr;
}

std::unique_ptr<Datagrams> OpenDatagrams(std::function<void()> readable, QString* error)
{
    Factory* factory = Transports(error);
    return factory ? factory->datagrams(std::move(readable)) : nullptr;
}

} // namespace transport
