"""The demo team files are the same bytes whichever compiler built make-demo-data (the
native build, GCC; the browser edition, Clang):
    checksums.py DIR               checks the files in DIR
    checksums.py --make PROGRAM    runs PROGRAM (make-demo-data) into a new folder, checks it
The README and the docs show clubs and coaches of these files."""

import hashlib
import os
import subprocess
import sys
import tempfile

SHA256 = {
    "team.000": "a423670f4cadfa1b952b45a7647bd05026297c30348be7d561686fad1ad41f14",
    "team.008": "f607ff6ec6163c0b2334c49f3dde676266ad16d0befeaa025475a0caf4ed6689",
    "team.013": "7346ed51c9f6254be5080a96dc00e2d0f21612f32791ea720a4eb3a735fdd9f9",
    "team.033": "ee6ffbcc57aaf43822267508a91bbedf57ee6c0c568ae279588d50938797a675",
    "team.061": "bdd04a8a3e94bdb67cc8b1335a2537ba5fb17bf38b0f8275066ea241e5470c67",
    "team.063": "7ab40a4e8390a06ab5aa9543ff8e39b451841dfeb3e4d788242b13910985729e",
    "team.076": "e61c21ca716b3b1aefb7d1198f83679c4ca4d596e5792275dd6203b49216237d",
    "team.077": "2a6ee0abff5e5aed7d925f1ff8cd1014a1fc76c318cf0bb8687bfa505868630c",
}


def check(folder):
    names = sorted(os.listdir(folder))
    if names != sorted(SHA256):
        return [f"the demo folder holds {names}, not {sorted(SHA256)}"]
    wrong = []
    for name, expected in SHA256.items():
        with open(os.path.join(folder, name), "rb") as data:
            if hashlib.sha256(data.read()).hexdigest() != expected:
                wrong.append(f"{name} differs from the demo file the README shows")
    return wrong


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "--make":
        folder = os.path.join(tempfile.mkdtemp(prefix="pitchora-demo-"), "demo")
        subprocess.run([arguments[1], folder], check=True, stdout=subprocess.DEVNULL)
    elif len(arguments) == 1:
        folder = arguments[0]
    else:
        sys.exit("usage: checksums.py DIR | --make PROGRAM")
    wrong = check(folder)
    for line in wrong:
        print(f"FAIL: {line} ({folder})")
    if not wrong:
        print("PASS")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
