// The national field drawn as a tree: each round's brackets feeding the next,
// up to the final.
import type { ReactNode } from "react";
import type { Id } from "../../frame/api";
import { renameTerms as n } from "../../format/naming";
import { useSchoolTheme } from "../../frame/school";
import { postseasonRounds, type PostseasonRound } from "../postseason";
import type { Bracket, BracketStage } from "./brackets";

interface Node {
  stage: BracketStage;
  number: number;
  placeholder: string;
  feeders: Node[];
}

const PLACEHOLDER: Record<PostseasonRound, string> = { regional: "Regional", super: "Super", cws: "CWS" };

/** The tree of slots for a field size: the final at the root. */
export function fieldTree(field: number): Node {
  const rounds = postseasonRounds(field);
  const leaf = (stage: PostseasonRound, number: number, depth: number): Node => {
    const node: Node = { stage, number, placeholder: n(`${PLACEHOLDER[stage]} ${number}`), feeders: [] };
    const below = rounds[depth - 1];
    if (!below) return node;
    if (stage === "cws") {
      const feeds = number === 1 ? [1, 4, 5, 8] : [2, 3, 6, 7];
      node.feeders = feeds.map((k) => leaf(below, k, depth - 1));
    } else if (stage === "super" && below === "regional") {
      node.feeders = [number, 17 - number].map((k) => leaf(below, k, depth - 1));
    }
    return node;
  };
  const cws = rounds.length - 1;
  return { stage: "final", number: 1, placeholder: n("National Champion"), feeders: [leaf("cws", 1, cws), leaf("cws", 2, cws)] };
}

function Slot({ node, brackets, programId, onChoose }: { node: Node; brackets: readonly Bracket[]; programId: Id; onChoose: (b: Bracket) => void }) {
  const theme = useSchoolTheme();
  const bracket = brackets.find((b) => b.stage === node.stage && b.number === node.number);
  if (!bracket) return <span className="tree-slot">{node.placeholder}</span>;
  const champ = bracket.champion_id !== null ? bracket.teams.find((t) => t.program_id === bracket.champion_id) : undefined;
  const cls = ["tree-slot", champ ? "decided" : "", champ?.program_id === programId ? "user" : ""].filter(Boolean).join(" ");
  return (
    <button type="button" className={cls} title={bracket.name} style={champ ? theme(champ.program_id) : undefined} onClick={() => onChoose(bracket)}>
      {champ ? (
        <>
          <span className="tree-team">{champ.school}</span>
          <span className="tree-record num">
            {champ.w}-{champ.l}
          </span>
        </>
      ) : (
        <span className="tree-team">{bracket.name.replace(" Super Regional", " Super")}</span>
      )}
    </button>
  );
}

function TreeNode(props: { node: Node; brackets: readonly Bracket[]; programId: Id; onChoose: (b: Bracket) => void }) {
  const { node } = props;
  return (
    <div className="tree-node">
      {node.feeders.length > 0 && (
        <div className="tree-feeders">
          {node.feeders.map((f) => (
            <TreeNode key={`${f.stage}-${f.number}`} {...props} node={f} />
          ))}
        </div>
      )}
      <Slot {...props} />
    </div>
  );
}

export function BracketTree({
  field,
  brackets,
  programId,
  heads,
  onChoose,
}: {
  field: number;
  brackets: readonly Bracket[];
  programId: Id;
  /** One head per round, then the champion's. */
  heads: ReactNode[];
  onChoose: (b: Bracket) => void;
}) {
  const rounds = postseasonRounds(field).length;
  return (
    <div className="tree" style={{ "--rounds": rounds + 1 } as React.CSSProperties}>
      <div className="tree-heads">{heads}</div>
      <TreeNode node={fieldTree(field)} brackets={brackets} programId={programId} onChoose={onChoose} />
    </div>
  );
}
