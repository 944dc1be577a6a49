#!/usr/bin/env python3
"""Reads the resources of Windows programs (PE files) and checks what every program of the
release carries: the editor's icon at 16 to 256 pixels, the same PNGs as the desktop's
icons; version information from the version header; and the application manifest (asInvoker,
Windows 10 and 11, per-monitor DPI awareness v2, the UTF-8 code page). Also that the
program is stripped of debugging sections.

Usage: pe_resources.py ICON_DIR VERSION EXE...   (prints one line a fault; exit 1 on any)
"""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ICON_SIZES = [16, 32, 48, 64, 128, 256]
ICON_NAME = "org.example.pitchora.teameditor.png"
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


class Pe:
    """The sections and the resource tree of one PE file."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            raise ValueError("not a 64-bit PE file")
        self.resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
        self.sections = []
        for i in range(count):
            at = optional + optional_size + 40 * i
            name = data[at:at + 8].rstrip(b"\0").decode("ascii", "replace")
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((name, rva, max(size, raw_size), raw))

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("RVA 0x%x is in no section" % rva)

    def resources(self):
        """{(type, id): bytes} of the resources with numeric type and id, first language."""
        if self.resource_rva == 0:
            return {}
        base = self.offset(self.resource_rva)

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                yield name, target

        found = {}
        for kind, kinds in entries(0):
            for ident, idents in entries(kinds & 0x7FFFFFFF):
                for _, leaf in entries(idents & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    found.setdefault((kind, ident), self.data[start:start + size])
        return found


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO block, by key."""
    text = block.decode("utf-16-le", "replace")
    values = {}
    for key in ("CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
                "OriginalFilename", "ProductName", "ProductVersion"):
        at = text.find(key + "\0")
        if at < 0:
            continue
        rest = text[at + len(key):].lstrip("\0")
        values[key] = rest.split("\0", 1)[0]
    return values


def check_icon(resources, icon_dir, faults):
    group = resources.get((RT_GROUP_ICON, 1))
    if group is None:
        faults.append("no icon group 1")
        return
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    sizes = []
    for i in range(count):
        width, height, _, _, _, _, _, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        size = width or 256
        sizes.append(size)
        png_path = os.path.join(icon_dir, "%dx%d" % (size, size), "apps", ICON_NAME)
        with open(png_path, "rb") as png:
            if resources.get((RT_ICON, ident)) != png.read():
                faults.append("the %d-pixel icon is not %s" % (size, png_path))
    if kind != 1 or sorted(sizes) != ICON_SIZES:
        faults.append("icon sizes %s, not %s" % (sorted(sizes), ICON_SIZES))


def check_version(resources, version, exe, faults):
    block = resources.get((RT_VERSION, 1))
    if block is None:
        faults.append("no version information")
        return
    fixed = block.find(struct.pack("<I", 0xFEEF04BD))
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", block, fixed + 8)
    numbers = [int(part) for part in version.split(".")] + [0]
    expected = ((numbers[0] << 16) | numbers[1], (numbers[2] << 16) | numbers[3])
    if fixed < 0 or (file_ms, file_ls) != expected or (product_ms, product_ls) != expected:
        faults.append("numeric version is not %s" % version)
    strings = version_strings(block)
    wanted = {"FileVersion": version, "ProductVersion": version, "ProductName": "Pitchora Team Editor",
              "CompanyName": "The Pitchora Team Editor developers",
              "OriginalFilename": os.path.basename(exe)}
    for key, value in wanted.items():
        if strings.get(key) != value:
            faults.append("%s is %r, not %r" % (key, strings.get(key), value))
    if not strings.get("FileDescription"):
        faults.append("no FileDescription")
    if "GNU General Public License" not in strings.get("LegalCopyright", ""):
        faults.append("LegalCopyright %r names no licence" % strings.get("LegalCopyright"))


def check_manifest(resources, faults):
    manifest = resources.get((RT_MANIFEST, 1))
    if manifest is None:
        faults.append("no manifest")
        return
    root = ElementTree.fromstring(manifest)

    def texts(tag):
        return [element.text.strip() for element in root.iter() if element.tag.endswith("}" + tag) and element.text]

    def attributes(tag, name):
        return [element.get(name) for element in root.iter() if element.tag.endswith("}" + tag)]

    if texts("dpiAwareness") != ["PerMonitorV2"]:
        faults.append("dpiAwareness %s, not PerMonitorV2" % texts("dpiAwareness"))
    if texts("activeCodePage") != ["UTF-8"]:
        faults.append("activeCodePage %s, not UTF-8" % texts("activeCodePage"))
    if WINDOWS_10_AND_11 not in attributes("supportedOS", "Id"):
        faults.append("Windows 10 and 11 not among supportedOS %s" % attributes("supportedOS", "Id"))
    if attributes("requestedExecutionLevel", "level") != ["asInvoker"]:
        faults.append("execution level %s, not asInvoker" % attributes("requestedExecutionLevel", "level"))


def main():
    icon_dir, version, exes = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    for exe in exes:
        with open(exe, "rb") as program:
            pe = Pe(program.read())
        faults = ["debugging section %s" % name for name, _, _, _ in pe.sections if name.startswith((".debug", "/"))]
        resources = pe.resources()
        check_icon(resources, icon_dir, faults)
        check_version(resources, version, exe, faults)
        check_manifest(resources, faults)
        for fault in faults:
            print("%s: %s" % (os.path.basename(exe), fault))
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
