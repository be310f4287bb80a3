/*
 * Joins the open log with the squares marked worked in this run to say whether a square is new,
 * worked or confirmed, and whether a station is needed. Without an open log the live squares
 * answer alone and no need is given. Squares per band and the need classifier are built on first
 * request and kept, so forget() must drop them when the log changes.
 */
#include "logsquarestates.h"

#include "bands.h"
#include "logfollower.h"
#include "square.h"

onair::SquareState LogSquareStates::StateOf(std::string_view square, std::string_view band) const
{
    const onair::SquareState live = live_.StateOf(square, band);
    if (log_.fileName().isEmpty())
        return live;
    const std::optional<logbook::Square> parsed = logbook::Square::Parse(square);
    if (!parsed)
        return live;
    const int bandIndex = band.empty() ? -1 : logbook::BandByName(band);
    auto at = byBand_.find(bandIndex);
    if (at == byBand_.end()) {
        logbook::Filter filter;
        filter.band = bandIndex;
        filter.satellite = logbook::Satellite::Any;
        at = byBand_.emplace(bandIndex, log_.log().States(filter)).first;
    }
    const logbook::SquareStatus* status = at->second.find(*parsed);
    if (status && status->state == logbook::SquareState::Confirmed)
        return onair::SquareState::Confirmed;
    // A square absent from the log still counts as worked when the live list has it, since
    // AddWorked writes to that list alone.
    if (status || live == onair::SquareState::Worked)
        return onair::SquareState::Worked;
    return onair::SquareState::New;
}

void LogSquareStates::AddWorked(std::string_view square, std::string_view band) { live_.AddWorked(square, band); }

void LogSquareStates::AddLogged(const onair::LoggedContact& contact)
{
    live_.AddWorked(contact.square, contact.band);
    const std::optional<logbook::Square> square = logbook::Square::Parse(contact.square);
    if (!square || log_.fileName().isEmpty())
        return;
    logbook::Contact c;
    c.squares = {*square};
    c.band = contact.band.empty() ? -1 : logbook::BandByName(contact.band);
    c.call = contact.call;
    c.mode = contact.mode;
    c.when = contact.when;
    // The kept squares and classifier lack this contact, so they go before the log takes it.
    forget();
    log_.addLoggedContact(c);
}

std::optional<logbook::NeedResult> LogSquareStates::NeedOf(const onair::StationKey& station) const
{
    if (log_.fileName().isEmpty())
        return std::nullopt;
    // The classifier is reused only while the log's address and this total both match: 100 and 90
    // contacts give 190, and 191 rebuilds it.
    const long contacts = log_.log().contacts() + log_.awards().contacts();
    if (!needs_ || needs_->log != &log_.log() || needs_->contacts != contacts)
        needs_.emplace(Needs{&log_.log(), contacts, logbook::NeedClassifier(log_.awards(), log_.log(), log_.countries())});
    logbook::HeardCall heard;
    heard.call = station.call;
    if (station.square.size() == 4)
        heard.square = logbook::Square::Parse(station.square);
    heard.band = station.band.empty() ? -1 : logbook::BandByName(station.band);
    heard.mode = station.mode;
    return needs_->classifier.Classify(heard, log_.goals());
}
