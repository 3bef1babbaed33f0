// A slider that shows and commits one field of the settings, named as the settings rows name theirs:
// the field's range, its value, and commit(field, value) on each move.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

PSlider {
    id: root

    required property SettingsFields settings
    /// The ranged field of `settings` this slider shows and commits, by name.
    required property string field
    readonly property fieldRange range: root.settings.range(root.field)

    from: root.range.from
    to: root.range.to
    value: root.settings[root.field]
    onEdited: (moved) => root.settings.commit(root.field, moved)
}
