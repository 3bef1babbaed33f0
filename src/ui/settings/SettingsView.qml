// The settings window's content: the sidebar, and the selected tab's header and page in a
// scrolling area below the recovery and error banners. Keeps no state of its own.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Rectangle {
    id: root

    required property AppState state
    /// The pages in the order of SettingsViewModel.pageOf.
    readonly property list<Component> pages: [playground, general, sound, visualizer, extras, about]

    signal close()
    signal showWelcome()
    signal checkForUpdates()

    implicitWidth: 980
    implicitHeight: 780
    color: Style.background

    SettingsViewModel {
        id: frame
        seams: AppStateSeams {
            state: root.state
        }
    }

    Shortcut {
        sequence: "Ctrl+W"
        onActivated: root.close()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SettingsSidebar {
            objectName: "settings.sidebar"
            Layout.preferredWidth: 196
            Layout.fillHeight: true
            state: root.state
            frame: frame
            onClose: root.close()
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Style.border
        }
        ColumnLayout {
            objectName: "settings.content"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            PageHeader {
                Layout.fillWidth: true
                title: frame.title
                subtitle: frame.subtitle
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                // A fresh scrolling area, scrolled to the top, for every change of the selected
                // tab, also between two names that show the same page.
                // The linter of Qt 6.4 does not see this file's ids inside delegates and components.
                // qmllint disable unqualified
                Repeater {
                    model: [frame.title]
                    onItemAdded: (index, item) => fade.scroll = item as PScrollView

                    delegate: PScrollView {
                        id: scroll

                        required property string modelData

                        objectName: "settings.scroll"
                        anchors.fill: parent
                        // Clear of the fades at the edges.
                        focusMargin: fade.height + 4

                        Item {
                            width: scroll.availableWidth
                            implicitHeight: column.implicitHeight + 24

                            ColumnLayout {
                                id: column
                                x: 24
                                width: parent.width - 48
                                spacing: 12

                                // Made only while there is a notice: the column is made
                                // anew with every page.
                                Loader {
                                    objectName: "settings.banner.recovery"
                                    Layout.fillWidth: true
                                    active: root.state.settingsRecoveryNotice !== ""
                                    visible: active
                                    sourceComponent: Banner {
                                        text: root.state.settingsRecoveryNotice
                                    }
                                }
                                Loader {
                                    objectName: "settings.banner.error"
                                    Layout.fillWidth: true
                                    active: root.state.error !== ""
                                    visible: active
                                    sourceComponent: Banner {
                                        text: root.state.error
                                        dismissable: true
                                        onDismissed: frame.dismissError()
                                    }
                                }
                                Loader {
                                    /// Where the page stood in the column, to follow its moves.
                                    property real placedY: 0

                                    objectName: "settings.page"
                                    Layout.fillWidth: true
                                    // On a scrolled page what is under the pointer stays where it
                                    // is as a banner comes or goes above it.
                                    onYChanged: {
                                        const flickable = scroll.contentItem as Flickable;
                                        if (flickable.contentY > 0)
                                            flickable.contentY = Math.max(0, flickable.contentY + y - placedY);
                                        placedY = y;
                                    }
                                    sourceComponent: root.pages[frame.pageOf(scroll.modelData)]
                                }
                            }
                        }
                    }
                }
                // Content scrolled up slides under the header through a short fade, not a hard cut.
                Rectangle {
                    id: fade

                    property PScrollView scroll

                    objectName: "settings.scrollFade"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 16
                    opacity: fade.scroll ? Math.min(1, (fade.scroll.contentItem as Flickable).contentY / height) : 0
                    gradient: Gradient {
                        GradientStop { position: 0; color: Style.background }
                        GradientStop { position: 1; color: Qt.rgba(Style.background.r, Style.background.g, Style.background.b, 0) }
                    }
                }
                // And where more follows below, the last line in sight fades out rather than be cut.
                Rectangle {
                    readonly property Flickable flickable: fade.scroll ? fade.scroll.contentItem as Flickable : null

                    objectName: "settings.scrollFadeBottom"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: fade.height
                    opacity: flickable ? Math.max(0, Math.min(1, (flickable.contentHeight - flickable.height - flickable.contentY) / height)) : 0
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(Style.background.r, Style.background.g, Style.background.b, 0) }
                        GradientStop { position: 1; color: Style.background }
                    }
                }
            }
        }
    }

    // The costliest pages first.
    PageWarmer {
        objectName: "settings.pageWarmer"
        pages: [sound, visualizer, general, about, extras, playground]
        window: root.Window.window
    }

    Component {
        id: playground
        SoundStudioView {
            state: root.state
        }
    }
    Component {
        id: general
        GeneralPage {
            state: root.state
            onCheckForUpdates: root.checkForUpdates()
        }
    }
    Component {
        id: sound
        SoundPage {
            state: root.state
        }
    }
    Component {
        id: visualizer
        VisualizerPage {
            state: root.state
        }
    }
    Component {
        id: extras
        ExtrasPage {
            state: root.state
        }
    }
    Component {
        id: about
        AboutPage {
            state: root.state
            onShowWelcome: root.showWelcome()
            onCheckForUpdates: root.checkForUpdates()
        }
    }
    // qmllint enable unqualified
}
