#!/usr/bin/env python3
"""The game as a player and a packager get it: installed into a temporary DESTDIR, the installed program
run from an unrelated folder, its desktop entry and metadata put through Debian's validators, and the
Debian package built from the same build and its contents read back.

CTest runs it (cmake/Install.cmake registers it) on the tests' display, as
    install_test.py --build BUILD --source SOURCE --program BUILD/tindra --version X.Y.Z --app-id ID
It needs desktop-file-validate, appstreamcli, cpack and dpkg-deb (scripts/setup installs them). Nothing is
written outside its own temporary folder.
"""
import argparse
import glob
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ARGS = None


def read_png(path):
    """(width, height, bytes per pixel, rows) of an 8-bit RGB or RGBA PNG, rows unfiltered."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        raise ValueError(f"{path} is not a PNG")
    at, compressed = 8, b""
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB and RGBA are read here")
            pixel = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * pixel
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - pixel] if i >= pixel else 0
            up = previous[i]
            corner = previous[i - pixel] if i >= pixel else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + guess) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, pixel, rows


class InstalledGame(unittest.TestCase):
    """One install into a temporary DESTDIR with prefix /usr, shared by the checks below."""

    @classmethod
    def setUpClass(cls):
        # Real path: the game names the folders it looked in after resolving links.
        cls.scratch = os.path.realpath(tempfile.mkdtemp(prefix="tindra-install-test-"))
        cls.addClassCleanup(shutil.rmtree, cls.scratch, ignore_errors=True)
        cls.destdir = os.path.join(cls.scratch, "root")
        cls.prefix = cls.destdir + "/usr"
        cls.program = cls.prefix + "/bin/tindra"
        cls.data = cls.prefix + "/share/tindra"
        cls.entry = f"{cls.prefix}/share/applications/{ARGS.app_id}.desktop"
        cls.metainfo = f"{cls.prefix}/share/metainfo/{ARGS.app_id}.metainfo.xml"
        cls.manual = cls.prefix + "/share/man/man6/tindra.6.gz"
        installed = subprocess.run(
            ["cmake", "--install", ARGS.build, "--prefix", "/usr"],
            env=dict(os.environ, DESTDIR=cls.destdir),
            capture_output=True,
            text=True,
        )
        if installed.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + installed.stdout + installed.stderr)

    def folder(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, exist_ok=True)
        return path

    def game(self, program, folder, flags, display=True, **environment):
        """Runs `program` in `folder` with a fresh per-user folder (so every run starts from the same
        settings) and silent audio; without `display` it runs headless."""
        home = tempfile.mkdtemp(prefix="home-", dir=self.scratch)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy")
        env.pop("TINDRA_DATA_DIR", None)
        if not display:
            for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
                env.pop(name, None)
        env.update(environment)
        return subprocess.run([program] + flags, cwd=folder, env=env, capture_output=True, text=True, timeout=300)

    def test_lays_out_the_program_its_data_and_the_desktop_files(self):
        expected = [
            self.program,
            self.data + "/Assets/GameStates/Halcyra.json",
            self.data + "/Assets/GameStates/MainLevel.json",
            self.data + "/Assets/Models/Crane.json",
            self.data + "/Assets/Audio",
            self.data + "/Shaders/basic.vs",
            self.entry,
            self.metainfo,
            self.manual,
        ] + [f"{self.prefix}/share/icons/hicolor/{n}x{n}/apps/{ARGS.app_id}.png" for n in (48, 64, 128, 256)]
        for path in expected:
            self.assertTrue(os.path.exists(path), f"not installed: {os.path.relpath(path, self.destdir)}")
        self.assertTrue(os.access(self.program, os.X_OK))
        # The UI font stays Debian's: a link into fonts-lato, which the package depends on.
        font = self.data + "/Assets/Fonts/Lato-Regular.ttf"
        self.assertTrue(os.path.islink(font))
        self.assertTrue(os.readlink(font).startswith("/usr/share/fonts/"), os.readlink(font))
        for n in (48, 64, 128, 256):
            width, height, pixel, _ = read_png(f"{self.prefix}/share/icons/hicolor/{n}x{n}/apps/{ARGS.app_id}.png")
            self.assertEqual((width, height, pixel), (n, n, 4), f"the {n}x{n} icon")
        # The icons are the crane of the committed model: a changed crane needs tools/gen_icons run again.
        drawn = subprocess.run([sys.executable, os.path.join(ARGS.source, "tools/gen_icons"), "--check"],
                               capture_output=True, text=True)
        self.assertEqual(drawn.returncode, 0, drawn.stdout + drawn.stderr)

    def test_installed_program_started_elsewhere_shows_the_splash(self):
        self.assertTrue(os.environ.get("DISPLAY"), "this check needs a display: run it under xvfb-run")
        flags = ["--frames", "60", "--fixed-dt", "0.016"]
        elsewhere = self.folder("elsewhere")
        run = self.game(self.program, elsewhere, flags + ["--screenshot", "splash.png", "--dump-world", "world.json"])
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        with open(os.path.join(elsewhere, "world.json"), encoding="utf-8") as f:
            world = json.load(f)
        self.assertEqual(world["CurrentState"], "Halcyra")
        self.assertEqual(world["Frames"], 60)

        width, height, pixel, rows = read_png(os.path.join(elsewhere, "splash.png"))
        self.assertEqual((width, height), (1280, 720))
        colours = {row[i : i + pixel] for row in rows[::8] for i in range(0, len(row), pixel * 8)}
        self.assertGreater(len(colours), 8, "the splash picture is (nearly) blank")

        # The same frames of the program in the build folder, run from the source tree, draw the same picture.
        reference = self.folder("reference")
        tree = self.game(ARGS.program, ARGS.source, flags + ["--screenshot", os.path.join(reference, "splash.png")])
        self.assertEqual(tree.returncode, 0, tree.stdout + tree.stderr)
        with open(os.path.join(elsewhere, "splash.png"), "rb") as a, open(os.path.join(reference, "splash.png"), "rb") as b:
            self.assertTrue(a.read() == b.read(), "the installed game's splash differs from the one built in the tree")

    def test_missing_or_incomplete_data_is_one_message_naming_where_it_looked(self):
        lonely = self.folder("lonely/bin")
        shutil.copy2(self.program, lonely)
        incomplete = self.folder("incomplete")
        os.makedirs(os.path.join(incomplete, "Assets/GameStates"))
        nowhere = os.path.join(self.scratch, "nowhere")
        cases = [
            # (what, program, TINDRA_DATA_DIR or None, texts the message holds)
            ("the data folder given does not exist", self.program, nowhere, [nowhere, "TINDRA_DATA_DIR"]),
            ("the data folder given lacks the shaders", self.program, incomplete, [incomplete, "Shaders/basic.vs"]),
            ("no data beside the program", lonely + "/tindra", None,
             [self.scratch + "/lonely/share/tindra", lonely, self.folder("empty")]),
        ]
        for what, program, data, texts in cases:
            with self.subTest(what):
                environment = {"TINDRA_DATA_DIR": data} if data else {}
                run = self.game(program, self.folder("empty"), ["--frames", "1"], display=False, **environment)
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                self.assertTrue(run.stderr.startswith("tindra: "), run.stderr)
                self.assertEqual(run.stderr.count("tindra: "), 1, run.stderr)
                for text in texts:
                    self.assertIn(text, run.stderr)

        # The lone program runs once TINDRA_DATA_DIR names a folder with the data.
        run = self.game(lonely + "/tindra", self.folder("empty"), ["--frames", "1", "--trace"], display=False,
                        TINDRA_DATA_DIR=self.data)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("assets: " + self.data, run.stderr)

    def test_help_version_metadata_and_manual_agree(self):
        version = self.game(self.program, self.folder("empty"), ["--version"], display=False)
        self.assertEqual((version.returncode, version.stdout), (0, f"tindra {ARGS.version}\n"))
        with open(self.metainfo, encoding="utf-8") as f:
            self.assertIn(f'<release version="{ARGS.version}"', f.read())
        with open(self.manual, "rb") as f:
            manual = zlib.decompress(f.read(), 31).decode("utf-8").replace("\\-", "-")
        self.assertIn(f'"Tindra {ARGS.version}"', manual)

        run = self.game(self.program, self.folder("empty"), ["--help"], display=False)
        self.assertEqual(run.returncode, 0, run.stderr)
        flags = sorted({word.strip("[]") for word in run.stdout.split() if word.startswith("[--")})
        self.assertGreaterEqual(len(flags), 10, run.stdout)
        for flag in flags:
            self.assertIn(flag, manual, f"the manual page does not tell of {flag}")

    def test_desktop_entry_and_metadata_pass_the_validators(self):
        for command in (
            ["desktop-file-validate", self.entry],
            ["appstreamcli", "validate", "--no-net", self.metainfo],
            # The whole tree: the metadata's desktop entry and icons are there and belong together.
            ["appstreamcli", "validate-tree", "--no-net", self.destdir],
        ):
            with self.subTest(" ".join(command[:2])):
                run = subprocess.run(command, capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        with open(self.entry, encoding="utf-8") as f:
            entry = dict(line.strip().split("=", 1) for line in f if "=" in line and not line.startswith("#"))
        self.assertEqual(entry["Icon"], ARGS.app_id)
        self.assertEqual(entry["Exec"].split()[0], "tindra")
        self.assertIn("Game", entry["Categories"].split(";"))
        with open(self.metainfo, encoding="utf-8") as f:
            self.assertIn(f'<launchable type="desktop-id">{ARGS.app_id}.desktop</launchable>', f.read())

    def test_debian_package_holds_everything_and_names_its_dependencies(self):
        output = self.folder("package")
        run = subprocess.run(
            ["cpack", "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"), "-B", output],
            cwd=output,
            capture_output=True,
            text=True,
        )
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        packages = glob.glob(os.path.join(output, "tindra_*.deb"))
        self.assertEqual(len(packages), 1, os.listdir(output))
        listing = subprocess.run(["dpkg-deb", "-c", packages[0]], capture_output=True, text=True, check=True)
        paths = {line.split(maxsplit=5)[5].split(" -> ")[0] for line in listing.stdout.splitlines()}
        expected = [
            "./usr/bin/tindra",
            "./usr/share/tindra/Assets/GameStates/Halcyra.json",
            "./usr/share/tindra/Assets/Fonts/Lato-Regular.ttf",
            "./usr/share/tindra/Shaders/basic.vs",
            f"./usr/share/applications/{ARGS.app_id}.desktop",
            f"./usr/share/metainfo/{ARGS.app_id}.metainfo.xml",
            "./usr/share/man/man6/tindra.6.gz",
        ] + [f"./usr/share/icons/hicolor/{n}x{n}/apps/{ARGS.app_id}.png" for n in (48, 64, 128, 256)]
        for path in expected:
            self.assertIn(path, paths)
        installed = {
            "./usr" + os.path.join(root, name)[len(self.prefix) :]
            for root, _, names in os.walk(self.prefix)
            for name in names
        }
        self.assertEqual(installed - paths, set(), "installed by cmake --install but not in the package")
        hidden = [p for p in paths if any(part.startswith(".") for part in p.split("/")[1:])]
        self.assertEqual(hidden, [], "files of the source tree's own bookkeeping went into the package")

        fields = {}
        for field in ("Package", "Version", "Depends", "Section"):
            fields[field] = subprocess.run(
                ["dpkg-deb", "-f", packages[0], field], capture_output=True, text=True, check=True
            ).stdout.strip()
        self.assertEqual(fields["Package"], "tindra")
        self.assertEqual(fields["Version"], ARGS.version)
        self.assertEqual(fields["Section"], "games")
        depends = [d.strip().split()[0] for d in fields["Depends"].split(",")]
        # fonts-lato is named by hand; the libraries come from reading the program's own links.
        for package in ("fonts-lato", "libc6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libglew2.2"):
            self.assertIn(package, depends, fields["Depends"])


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("--build", "--source", "--program", "--version", "--app-id"):
        parser.add_argument(name, required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.source = os.path.realpath(ARGS.source)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
