/*
 * Turns the on-air state into the dialog's text fields and back. formOf writes each value out as
 * shown; readOnAirForm trims and checks the fields in a fixed order and stops at the first bad
 * one. Only when all checks pass are the values copied over `base`, so a refused reading carries a
 * default state and the caller must look at `problem` before using `state`.
 */
#include "onairform.h"

#include "valuerules.h"

#include <QCoreApplication>
#include <optional>

namespace {
// Blanks around the number are dropped first, so " 2237 " is parsed as "2237". An empty optional
// means the text was refused.
std::optional<int> portOf(const QString& text) { return textrules::PortFromDigits(text.trimmed().toStdString()); }
} // namespace

OnAirForm formOf(const OnAirState& state)
{
    OnAirForm form;
    form.wsjtxOn = state.wsjtxOn;
    form.wsjtxPort = QString::number(state.wsjtxPort);
    form.wsjtxGroup = state.wsjtxGroup;
    form.followWsjtx = state.followWsjtx;
    form.clusterOn = state.clusterOn;
    form.clusterHost = state.clusterHost;
    form.clusterPort = QString::number(state.clusterPort);
    form.callsign = state.callsign;
    form.fadeMinutes = state.fadeMinutes;
    return form;
}

// The texts are the dialog's, in its context of the translations.
OnAirFormReading readOnAirForm(const OnAirForm& form, OnAirState base)
{
    OnAirFormReading r;
    // Fills the shared reading and returns a copy, so each failed check can end in one return.
    // `state` is left untouched on this path.
    auto refuse = [&r](const char* field, const QString& problem) {
        r.field = QLatin1String(field);
        r.problem = problem;
        return r;
    };
    auto badPort = [](const QString& field) {
        return QCoreApplication::translate("OnAirDialog", "%1: escreva um número de 1 a 65535.").arg(field);
    };
    // Both ports are checked even when their feed is off, because they are stored either way and
    // the optionals are dereferenced at the end.
    const std::optional<int> wsjtxPort = portOf(form.wsjtxPort);
    if (!wsjtxPort)
        return refuse("wsjtxPort", badPort(QCoreApplication::translate("OnAirDialog", "Porta do WSJT-X")));
    const QString group = form.wsjtxGroup.trimmed();
    // An empty group is valid and skips the check. The message quotes at most 48 characters of a
    // bad one, to stay one short line.
    if (!group.isEmpty() && !textrules::IsMulticastGroup(group.toStdString()))
        return refuse("wsjtxGroup",
                      QCoreApplication::translate("OnAirDialog",
                                                  "Grupo multicast do WSJT-X: %1 não é um endereço multicast "
                                                  "(224.0.0.0 a 239.255.255.255, ou ff00::/8); deixe vazio para 127.0.0.1.")
                          .arg(group.left(48)));
    const QString host = form.clusterHost.trimmed();
    // With the cluster off an empty host passes, but a typed one must still be valid since it is
    // stored. With the cluster on, an empty host is checked too.
    if ((form.clusterOn || !host.isEmpty()) && !isHostName(host))
        return refuse("clusterHost", QCoreApplication::translate(
                                         "OnAirDialog", "Servidor do cluster: escreva o nome ou o endereço do nó, sem espaços."));
    const std::optional<int> clusterPort = portOf(form.clusterPort);
    if (!clusterPort)
        return refuse("clusterPort", badPort(QCoreApplication::translate("OnAirDialog", "Porta do cluster")));
    // Upper-cased before the check, so "py2xyz" is tested and stored as "PY2XYZ".
    const QString call = form.callsign.trimmed().toUpper();
    // A missing callsign matters only with the cluster on; the format check below applies to any
    // typed callsign, whether the cluster is on or off.
    if (form.clusterOn && call.isEmpty())
        return refuse("callsign",
                      QCoreApplication::translate("OnAirDialog", "Indicativo: o cluster pede o seu indicativo para entrar."));
    if (!call.isEmpty() && !textrules::IsCallsign(call.toStdString()))
        return refuse("callsign", QCoreApplication::translate(
                                      "OnAirDialog", "Indicativo: use de 2 a 16 letras, algarismos, / ou - (ex.: PY2XYZ, EA8/DL1ABC)."));
    if (!textrules::IsFadeMinutes(form.fadeMinutes))
        return refuse("fadeMinutes", QCoreApplication::translate("OnAirDialog", "Tempo dos marcadores: de 1 a %1 minutos.")
                                         .arg(textrules::kMaxFadeMinutes));

    // Nothing can fail from here on. spotsBand is not a form field and keeps the value it had in
    // `base`.
    base.wsjtxOn = form.wsjtxOn;
    base.wsjtxPort = *wsjtxPort;
    base.wsjtxGroup = group;
    base.followWsjtx = form.followWsjtx;
    base.clusterOn = form.clusterOn;
    base.clusterHost = host;
    base.clusterPort = *clusterPort;
    base.callsign = call;
    base.fadeMinutes = form.fadeMinutes;
    r.state = base;
    return r;
}
