#!/usr/bin/env python3
"""The layering check on a small tree that breaks each rule once, beside includes that keep them."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")


class CheckLayersTest(unittest.TestCase):
    def test_names_every_fault_of_the_fixture_by_file_and_line(self):
        self.assertEqual(
            check_layers.check(FIXTURE),
            [
                "engine/rules.hpp:3: engine/ includes app/bottom/base.hpp",
                "app/bottom/base.hpp:3: app/bottom includes app/top/top.hpp from a floor above it",
                "app/stray/stray.hpp: folder app/stray is not in the table of app/README.md",
                "app/top/top.hpp:4: app/ includes shell/platform.hpp",
                "import circle: ui/src/a.ts:2 imports ui/src/area/b.tsx; "
                "ui/src/area/b.tsx:4 imports ui/src/a.ts",
            ],
        )

    def test_a_tree_with_the_faults_mended_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "tree")
            shutil.copytree(FIXTURE, root)
            shutil.rmtree(os.path.join(root, "app", "stray"))
            for rel, bad in [
                ("engine/rules.hpp", '#include "app/bottom/base.hpp"\n'),
                ("app/bottom/base.hpp", '#include "app/top/top.hpp"\n'),
                ("app/top/top.hpp", '#include "shell/platform.hpp"\n'),
                ("ui/src/area/b.tsx", 'import type {\n  A,\n} from "../a";\n'),
            ]:
                path = os.path.join(root, rel)
                with open(path) as f:
                    text = f.read()
                self.assertIn(bad, text)
                with open(path, "w") as f:
                    f.write(text.replace(bad, "").replace("export type B = A;\n", ""))
            self.assertEqual(check_layers.check(root), [])

    def test_a_longer_circle_is_named_step_by_step(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "ui", "src")
            os.makedirs(os.path.join(src, "x"))
            files = {
                "one.ts": 'import { two } from "./x/two";\nexport const one = two;\n',
                "x/two.tsx": 'export { three as two } from "../three";\n',
                "three.ts": 'import "./one";\nexport const three = 3;\n',
            }
            for rel, text in files.items():
                with open(os.path.join(src, rel), "w") as f:
                    f.write(text)
            self.assertEqual(
                check_layers.check_ui(tmp),
                [
                    "import circle: ui/src/one.ts:1 imports ui/src/x/two.tsx; "
                    "ui/src/x/two.tsx:1 imports ui/src/three.ts; ui/src/three.ts:1 imports ui/src/one.ts"
                ],
            )

    def test_a_tree_without_a_floor_table_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "app", "lib"))
            self.assertEqual(len(check_layers.check_native(tmp)), 1)


if __name__ == "__main__":
    unittest.main()
