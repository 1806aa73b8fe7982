"""Plays the desktop's file manager on the session bus: owns org.freedesktop.FileManager1, writes
the URIs of each ShowItems call to the log file it is given, one a line, and answers it. Writes
"ready" to the log once it owns the name.

Usage: /usr/bin/python3 filemanager_standin.py LOG
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

INTERFACE = """
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
    <method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>
"""
LOG = sys.argv[1]
NODE = Gio.DBusNodeInfo.new_for_xml(INTERFACE)


def write(line):
    with open(LOG, "a") as f:
        f.write(line + "\n")


def called(connection, sender, path, interface, method, parameters, invocation):
    uris, _ = parameters.unpack()
    for uri in uris:
        write(method + " " + uri)
    invocation.return_value(None)


def bus_acquired(connection, name):
    connection.register_object("/org/freedesktop/FileManager1", NODE.interfaces[0], called, None, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.FileManager1", Gio.BusNameOwnerFlags.NONE,
                 bus_acquired, lambda connection, name: write("ready"), lambda connection, name: sys.exit(1))
GLib.MainLoop().run()
