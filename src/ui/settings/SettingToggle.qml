// A settings row with a switch at its natural size. Given a `field` of the settings it shows and
// commits that field; otherwise it shows `value` and the caller commits on edited(). Either way the
// switch keeps following the value.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

SettingRow {
    id: root

    property SettingsFields settings
    /// The field of `settings` this row shows and commits, by name.
    property string field
    property bool value: root.field !== "" && root.settings !== null && root.settings[root.field]
    readonly property alias control: toggle

    signal edited(bool value)

    objectName: root.field
    onEdited: (on) => {
        if (root.field !== "")
            root.settings.commit(root.field, on);
    }

    PSwitch {
        id: toggle
        objectName: "switch"
        value: root.value
        Accessible.name: root.title
        onEdited: (on) => root.edited(on)
    }
}
