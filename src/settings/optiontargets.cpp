/*
 * Carries option values to the board objects by calling their setters through Qt's meta-object
 * system, driven by the rows of optionBindings. applyToBoard reads the option fields and handles
 * both single properties and steps that gather several rows into one call. applyLoadedToBoard
 * reads a settings record and covers the rows marked for loading. Row order matters: it fixes the
 * order of the targets in applyToBoard, and the rows of one step must be adjacent.
 */
#include "settings/optiontargets.h"

#include "settings/optionfields.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QVariant>

#include <algorithm>

namespace {

// The value a field's control holds, as its property takes it.
QVariant argumentOf(const SettingsField& field, int32_t value, QMetaType parameter)
{
    // For value 2, a row with anyMark gives true and one without gives false; 0 and 1 come out the
    // same in both.
    if (field.kind == OptionKind::Check && parameter == QMetaType::fromType<bool>())
        return field.board.anyMark ? value != 0 : value == 1;
    return QVariant(int(value));
}

QMetaMethod setterOf(const QObject& object, const char* property)
{
    // A property backColor leads to setBackColor. The search sees only methods known to the
    // meta-object, such as slots, and takes the first with that name and one parameter; no match
    // yields an invalid method.
    QByteArray name = QByteArrayLiteral("set") + property;
    name[3] = char(QChar::toUpper(uchar(name[3])));
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.parameterCount() == 1)
            return method;
    }
    return {};
}

void runStep(BoardStep step, const std::vector<int32_t>& values, OptionTargets& targets,
             std::optional<Backlight> state)
{
    switch (step) {
    case BoardStep::LabelNumbers:
        targets.SeirikenNumSet(int16_t(values.at(0)), int16_t(values.at(1)));
        break;
    case BoardStep::LabelColor:
        // The state is the index, so the rows of this step must stand in the order of the
        // Backlight values. Without a state the color is 0.
        targets.setSeiriLabelsColor(state ? values.at(size_t(*state)) : 0);
        break;
    case BoardStep::Property:
        break;
    }
}

bool lastOfStep(size_t i)
{
    // The size test comes first so that the last row does not read past the end of the table.
    return i + 1 == optionBindings.size() ||
           optionBindings[i + 1].board.target != optionBindings[i].board.target ||
           optionBindings[i + 1].board.step != optionBindings[i].board.step;
}

} // namespace

bool setOn(QObject& object, const char* property, const QVariant& value)
{
    const QMetaMethod setter = setterOf(object, property);
    if (!setter.isValid())
        return false;
    const QByteArray type = setter.parameterTypeName(0);
    QVariant argument = value;
    // A QVariant parameter takes the variant itself; other types get a pointer to the converted
    // content.
    if (setter.parameterMetaType(0) == QMetaType::fromType<QVariant>())
        return setter.invoke(&object, Qt::DirectConnection, QGenericArgument(type.constData(), &argument));
    if (!argument.convert(setter.parameterMetaType(0)))
        return false;
    // The direct call finishes before invoke returns, so the pointers to the local type name and
    // argument stay valid.
    return setter.invoke(&object, Qt::DirectConnection,
                         QGenericArgument(type.constData(), argument.constData()));
}

void applyToBoard(const OptionFields& fields, OptionTargets& targets, std::optional<Backlight> state)
{
    // Holds each target once, in order of first appearance in the table.
    std::vector<BoardTarget> order;
    for (const SettingsField& field : optionBindings)
        if (field.board.target != BoardTarget::None &&
            std::find(order.begin(), order.end(), field.board.target) == order.end())
            order.push_back(field.board.target);

    for (BoardTarget target : order)
        for (QObject* object : targets.boardObjects(target)) {
            // A collected step runs once per object of its target, and not at all if the target
            // has no objects.
            std::vector<int32_t> stepValues;
            for (size_t i = 0; i < optionBindings.size(); ++i) {
                const SettingsField& field = optionBindings[i];
                if (field.board.target != target)
                    continue;
                const int32_t value = fields.number(i);
                if (field.board.step == BoardStep::Property) {
                    const QMetaType parameter = setterOf(*object, field.board.property).parameterMetaType(0);
                    // A property the object cannot take ends the program here instead of being
                    // skipped.
                    if (!setOn(*object, field.board.property, argumentOf(field, value, parameter)))
                        qFatal("%s has no slot to set %s", object->metaObject()->className(),
                               field.board.property);
                    continue;
                }
                stepValues.push_back(value);
                if (lastOfStep(i)) {
                    runStep(field.board.step, stepValues, targets, state);
                    stepValues.clear();
                }
            }
        }
}

void applyLoadedToBoard(const SettingsRecord& record, OptionTargets& targets)
{
    for (BoardTarget target : {BoardTarget::Cells, BoardTarget::Strip})
        for (QObject* object : targets.boardObjects(target))
            for (const SettingsField& field : optionBindings) {
                // The step is not looked at here, so a row marked atLoad needs a property with a
                // setter.
                if (!field.board.atLoad || field.board.target != target)
                    continue;
                const int32_t value = field.color ? record.*field.color : int32_t(record.*field.value);
                const QMetaType parameter = setterOf(*object, field.board.property).parameterMetaType(0);
                // Any nonzero value is true here; anyMark is not consulted.
                const QVariant argument =
                    parameter == QMetaType::fromType<bool>() ? QVariant(value != 0) : QVariant(int(value));
                if (!setOn(*object, field.board.property, argument))
                    qFatal("%s has no slot to set %s", object->metaObject()->className(),
                           field.board.property);
            }
}
