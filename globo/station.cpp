#include "station.h"

#include "locator.h"
#include "maidenhead.h"

namespace globo {

std::optional<Station> ReadStation(std::string_view text)
{
    geodesy::LocatorCell cell;
    if (!geodesy::DecodeLocator(text, cell))
        return std::nullopt;
    Station s;
    s.centre = {cell.lat, cell.lon};
    if (cell.chars == 6)
        geodesy::LocatorToLatLong(text, s.centre.lat, s.centre.lon);
    geodesy::EncodeLocator(s.locator, cell.lat, cell.lon, cell.chars);
    return s;
}

std::string LocatorAt(LatLon position, int chars)
{
    std::string locator;
    geodesy::EncodeLocator(locator, position.lat, position.lon, geodesy::IsLocatorLength(chars) ? chars : 6);
    return locator;
}

} // namespace globo
