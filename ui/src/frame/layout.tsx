// The layout blocks every screen is built from.
import { Fragment, type CSSProperties, type ReactNode } from "react";
import { teamThemeStyle, type SchoolColors } from "./theme";

export function FrameBody({
  children,
  detail,
  school,
}: {
  children: ReactNode;
  detail?: ReactNode;
  school?: SchoolColors | null;
}) {
  const theme = teamThemeStyle(school) as Record<string, string> | undefined;
  const style = theme ? ({ "--wash": theme["--team"] } as CSSProperties) : undefined;
  return (
    <div className={detail ? "frame-body with-detail" : "frame-body"} style={style}>
      {children}
      {detail}
    </div>
  );
}

export function Page({ children, className }: { children: ReactNode; className?: string }) {
  return <main className={className ? `page ${className}` : "page"}>{children}</main>;
}

export function PageHeader({
  eyebrow,
  title,
  school,
  children,
}: {
  eyebrow?: ReactNode;
  title: ReactNode;
  school?: SchoolColors | null;
  children?: ReactNode;
}) {
  const band = teamThemeStyle(school);
  return (
    <header className="page-header">
      <div className={band ? "page-header-text school-band" : "page-header-text"} style={band}>
        {eyebrow !== undefined && <span className="eyebrow">{eyebrow}</span>}
        <h1 className="display">{title}</h1>
      </div>
      {children !== undefined && children !== null && children !== false && (
        <div className="page-header-actions">{children}</div>
      )}
    </header>
  );
}

export function Section({
  label,
  count,
  actions,
  className,
  children,
}: {
  label: ReactNode;
  count?: ReactNode;
  actions?: ReactNode;
  className?: string;
  children?: ReactNode;
}) {
  return (
    <section className={className ? `section ${className}` : "section"}>
      <div className="section-head">
        <span className="eyebrow">{label}</span>
        {count !== undefined && <span className="count">{count}</span>}
        {actions !== undefined && <div className="actions">{actions}</div>}
      </div>
      {children}
    </section>
  );
}

export function DetailPanel({ children, foot }: { children: ReactNode; foot?: ReactNode }) {
  return (
    <aside className="detail">
      {children}
      {foot !== undefined && <div className="detail-foot">{foot}</div>}
    </aside>
  );
}

export function KeyValues({
  items,
  className,
}: {
  items: ReadonlyArray<readonly [ReactNode, ReactNode]>;
  className?: string;
}) {
  return (
    <dl className={className ? `kv ${className}` : "kv"}>
      {items.map(([term, value], index) => (
        <Fragment key={index}>
          <dt>{term}</dt>
          <dd>{value}</dd>
        </Fragment>
      ))}
    </dl>
  );
}
